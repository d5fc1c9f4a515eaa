#pragma once

// QZXing's header uses the "slots" and "signals" keywords, which this project switches off.
#define slots Q_SLOTS
#define signals Q_SIGNALS
#include <QZXing.h>
#undef signals
#undef slots
