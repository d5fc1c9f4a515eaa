#include "app/databaseinit.h"

#include "common/log/log.h"
#include "core/database/sqldatabase.h"
#include "core/database/sqldatabaseconfig.h"
#include "core/database/vlywalletdatabase.h"
#include "core/keyfile.h"

namespace vlywallet {

void DatabaseInit()
{
    using namespace core::database;
    SqlDatabaseConfig config;
    config.SetDatabaseType(QStringLiteral("QSQLITE"));
    config.name = QStringLiteral("vlywallet.db");
    config.SetDatabasePath(KeyFile::GetAppHomePath());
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
