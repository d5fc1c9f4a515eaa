#pragma once

namespace vlywallet {

/// Stores the cache's configuration (SQLite, "vlywallet.db" in the data folder) and creates the
/// cache with its tables when the file is missing.
void DatabaseInit();

} // namespace vlywallet
