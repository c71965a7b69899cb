#pragma once

#include <ksplatform_export.h>

#include <atomic>
#include <mutex>

namespace utils {

/// Holder of the one T of the process.
///
/// T's header declares `extern template class CSingletonT<T>` and T's source instantiates it, so that every
/// binary of the process shares one pointer.
template <class T>
class KSPLATFORM_EXPORT CSingletonT
{
public:
    /// The object, created by the first call; never null. Any thread.
    static T* instance();

    /// Deletes the object, if there is one. No other thread may still be using it.
    static void release();

protected:
    static std::atomic<T*> s_pInstance;
};

template <class T>
std::atomic<T*> CSingletonT<T>::s_pInstance{nullptr};

template <class T>
T* CSingletonT<T>::instance()
{
    if (T* existing = s_pInstance)
        return existing;

    static std::mutex creation;
    const std::lock_guard lock(creation);
    if (!s_pInstance)
        s_pInstance = new T;
    return s_pInstance;
}

template <class T>
void CSingletonT<T>::release()
{
    // The pointer is cleared last: a destructor that asks for the instance must not bring a new one to life.
    delete s_pInstance.load();
    s_pInstance = nullptr;
}

} // namespace utils
