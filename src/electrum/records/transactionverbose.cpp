/*
 * Maps each transaction member to its JSON key; the elements of vin and vout go through the
 * conversions of their own records.
 */
#include "transactionverbose.h"

#include "recordfields.h"

namespace vlywallet::electrum::transaction_verbose {

namespace {
using Tx = TransactionVerbose;
// A member left out here would be neither read, written nor compared.
constexpr auto kFields
    = std::make_tuple(Field("hex", &Tx::hex), Field("txid", &Tx::txid), Field("version", &Tx::version),
                      Field("locktime", &Tx::locktime), Field("vin", &Tx::vin), Field("vout", &Tx::vout),
                      Field("blockhash", &Tx::blockhash), Field("confirmations", &Tx::confirmations),
                      Field("time", &Tx::time), Field("blocktime", &Tx::blocktime));
} // namespace

VLY_JSON_RECORD(TransactionVerbose, kFields)

} // namespace vlywallet::electrum::transaction_verbose
