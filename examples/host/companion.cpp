// Stands in for a program that runs beside the client, such as a quote feed.

#include <chrono>
#include <thread>

int main()
{
    std::this_thread::sleep_for(std::chrono::minutes(1));
}
