#pragma once

#include "logsink.h"

#include <mutex>
#include <string>

namespace vlywallet::log {

/// Appends lines to one file that is never rolled over. The file is opened at the first line,
/// created owner-only (0600) when missing (an existing file is made so), and starts with a UTF-8 byte-order
/// mark when it is empty then. When that single open fails, the sink drops every line of the run.
class FileSink final : public LogSink
{
public:
    explicit FileSink(std::string path);
    ~FileSink() override;
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    void write(const std::string &line) override;

private:
    void open();

    std::mutex m_mutex;
    std::string m_path;
    int m_fd {-1};
    bool m_tried {false};
};

} // namespace vlywallet::log
