#pragma once

#include <QtGlobal>

// Deployment and programming requirements of the cache layer. They stay on in release builds:
// going on without them would corrupt connections shared between threads.
#define VLY_SQL_REQUIRE(condition)                                                                           \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            qFatal("Database precondition failed: %s (%s:%d)", #condition, __FILE__, __LINE__);              \
    } while (false)
