// Adds a line to "<own path>.starts" and then idles, unless "<own path>.dies" exists.

#include <unistd.h>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    const std::string self = argv[0];
    std::string line = "start";
    for (int i = 1; i < argc; ++i)
        line += std::string("|") + argv[i];
    std::ofstream(self + ".starts", std::ios::app) << line + '\n';

    if (::access((self + ".dies").c_str(), F_OK) != 0)
        ::sleep(120); // not for ever: a test that crashed cannot clean up
}
