#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

/// Notes what happens, on whatever thread, in its order.
class CEvents
{
public:
    void add(std::string event)
    {
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }

    std::vector<std::string> all() const
    {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }

    /// Returns the events and forgets them.
    std::vector<std::string> take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_events, {});
    }

    long count(const std::string& event) const
    {
        const std::lock_guard lock(m_mutex);
        return std::count(m_events.begin(), m_events.end(), event);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};
