#pragma once

#include <string>

/// What start-up configures before the reporter starts; filled through sentry_options_set_*.
struct sentry_options_s
{
    std::string databasePath {".sentry-native"};
    std::string dsn;
    std::string release;
    bool debug {false};
};
