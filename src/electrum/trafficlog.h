#pragma once

#include <QByteArray>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace vlywallet::electrum {

/// How much of one line the traffic log keeps. A long answer is not worth megabytes of a log that
/// is never rolled over; its beginning and its length are.
inline constexpr std::size_t kMaxLoggedLineSize = 2000;

/// `text` as a log line may hold it: cut to `kMaxLoggedLineSize` bytes (before a cut UTF-8
/// sequence) and followed by its length when cut.
std::string LoggedText(const QByteArray &text);

/// The text logged for a line sent: the line without its line feed, cut to
/// `kMaxLoggedLineSize` bytes and followed by its length when cut.
std::string SentLineText(const QByteArray &line);

/// The text logged for a line received: the compact JSON text of its value, cut to
/// `kMaxLoggedLineSize` bytes and followed by the received line's length when cut. A long value
/// is printed only as far as it is logged.
std::string ReceivedLineText(const nlohmann::json &value, qint64 lineSize);

/// The text logged for a received line that could not be read (without its line feed): cut as
/// `LoggedText` cuts, broken UTF-8 replaced and control characters written as \xNN, so that a
/// hostile server cannot forge log lines or drive the terminal.
std::string DroppedLineText(const QByteArray &line);

} // namespace vlywallet::electrum
