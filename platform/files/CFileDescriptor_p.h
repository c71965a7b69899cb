#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace utils {

/// Owns a file descriptor; a negative one stands for a failed open.
class CFileDescriptor
{
public:
    explicit CFileDescriptor(int descriptor) : m_nDescriptor(descriptor) {}
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    ~CFileDescriptor()
    {
        if (isOpen())
            ::close(m_nDescriptor);
    }

    bool isOpen() const { return m_nDescriptor >= 0; }
    int get() const { return m_nDescriptor; }

private:
    int m_nDescriptor;
};

/// Makes a new or renamed entry of the directory survive a power cut, where the file system can.
inline void syncDirectory(const std::string& path)
{
    const CFileDescriptor directory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isOpen())
        ::fsync(directory.get());
}

} // namespace utils
