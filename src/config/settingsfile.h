#pragma once

#include <QSettings>

#include <memory>

namespace vlywallet::config {

/// The settings file "./config.ini" (INI, relative to the working directory), opened for
/// reading. Every reader of the file opens it here, so none of them can be held up by what
/// stands at that path.
class SettingsFile
{
public:
    SettingsFile() = delete;

    static constexpr const char *kPath = "./config.ini";

    /// The file's settings; a missing file reads as empty. Null, with a warning in the log, when
    /// the path names something other than a regular file: reading a FIFO would wait for a
    /// writer, and start-up with it.
    static std::unique_ptr<QSettings> Open();
};

} // namespace vlywallet::config
