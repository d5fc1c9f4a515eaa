#include "app/databaseinit.h"

#include "common/datafolder.h"
#include "common/log/log.h"
#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"
#include "core/database/vlywalletdatabase.h"

namespace vlywallet {

void DatabaseInit()
{
    using namespace core::database;
    SqlDatabaseConfig config;
    config.SetDatabaseType(QStringLiteral("QSQLITE"));
    config.name = QLatin1String(DataFolder::kCacheFileName);
    config.SetDatabasePath(DataFolder::Path());
    SqlDatabase::SetDatabaseConfig(config);
    if (!VlyWalletDatabase::CheckDatabaseExists()) {
        // A failure is logged by the cache; later operations fail and say so.
        VlyWalletDatabase::CreateDatabase();
    }
    SqlDatabase::Remove();
}

void DatabaseReinit()
{
    using namespace core::database;
    VlyWalletDatabase::RemoveDatabase();
    if (!VlyWalletDatabase::CreateDatabase()) {
        LOGE << "The cache could not be made anew; the wallet runs without it";
    }
    // A cache file that does not open leaves this thread's connection behind.
    SqlDatabase::Remove();
}

} // namespace vlywallet
