#pragma once

#include <QString>

namespace vlywallet::config {

/// The database part of the settings file.
struct DatabaseConfig
{
    /// The database file name.
    QString name;
};

} // namespace vlywallet::config
