#pragma once

#include "core/records/transaction.h"
#include "electrum/records/transactionverbose.h"

#include <QString>

namespace vlywallet::Data {

/// The row of the transaction list for one verbose transaction. `ownAddress` (the wallet's
/// address) is shown as the sender when the transaction names none in its second output.
/// Absent members leave the matching parts of the row at their defaults; never throws.
Transaction MakeTransactionRow(const electrum::transaction_verbose::TransactionVerbose &tx,
                               const QString &ownAddress);

} // namespace vlywallet::Data
