#pragma once

// Record macros of the process-wide logger:  LOGI << "connected to " << host;
// The message is only built when the severity is enabled.

#include "logger.h"
#include "logrecord.h"

#define VLY_LOG(severity)                                                                                    \
    if (!::vlywallet::log::Logger::instance().isEnabled(severity)) {                                         \
    } else                                                                                                   \
        ::vlywallet::log::LogRecord(severity, __PRETTY_FUNCTION__, __LINE__)

#define LOGF VLY_LOG(::vlywallet::log::Severity::Fatal)
#define LOGE VLY_LOG(::vlywallet::log::Severity::Error)
#define LOGW VLY_LOG(::vlywallet::log::Severity::Warning)
#define LOGI VLY_LOG(::vlywallet::log::Severity::Info)
#define LOGD VLY_LOG(::vlywallet::log::Severity::Debug)
#define LOGV VLY_LOG(::vlywallet::log::Severity::Verbose)
