#pragma once

namespace vlywallet {

/// Stores the cache's configuration (SQLite, "vlywallet.db" in the data folder) and creates the
/// cache with its tables when the file is missing.
void DatabaseInit();

/// Deletes the cache file and creates it again with empty tables. A cache that cannot be made
/// anew is logged; the calling thread keeps no connection either way, so nothing of it is left
/// to be torn down after the application has gone.
void DatabaseReinit();

} // namespace vlywallet
