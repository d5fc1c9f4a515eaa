#pragma once

#include <QString>
#include <QtGlobal>

namespace vlywallet::Data {

/// One choice of a filter chooser.
struct ComboboxElement
{
    /// The code the choice selects.
    qint8 value {0};
    /// The text shown.
    QString text;
};

} // namespace vlywallet::Data
