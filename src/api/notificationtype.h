#pragma once

#include <QMetaType>

namespace vlywallet::core::api {

/// The kind of a status text that a service or connection reports.
enum NotificationType {
    NotificationTypeInfo = 2,
    NotificationTypeWarning = 3,
    NotificationTypeError = 4,
};

} // namespace vlywallet::core::api

Q_DECLARE_METATYPE(vlywallet::core::api::NotificationType)
