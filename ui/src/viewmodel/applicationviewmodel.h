#pragma once

#include "viewmodel/baseviewmodel.h"

#include <QPointer>

class QTimer;

namespace vlywallet::Core {
class Initializer;
}

namespace vlywallet::ViewModel {

/// Owns the application state that selects the window's view: splash, then welcome once the
/// start-up stage has completed, then main when a page has opened a wallet.
class ApplicationViewModel : public BaseViewModel
{
    Q_OBJECT
    /// The state that selects the window's view.
    Q_PROPERTY(ApplicationState applicationState READ applicationState NOTIFY applicationStateChanged)
    /// The loading state; kept for the window, nothing changes it yet.
    Q_PROPERTY(LoadingState loadingState READ loadingState NOTIFY loadingStateChanged)

public:
    enum class ApplicationState : int {
        ApplicationStateUnknown = 0,
        ApplicationStateSplash = 1,
        ApplicationStateAuthorization = 2,
        ApplicationStateLoading = 3,
        ApplicationStateWelcome = 4,
        ApplicationStateMain = 5,
    };
    Q_ENUM(ApplicationState)

    enum class LoadingState : int {
        LoadingStateUnknown = 0,
        LoadingStateData = 1,
        LoadingStateFinish = 2,
    };
    Q_ENUM(LoadingState)

    /// Splash delay before the welcome view.
    static constexpr int SplashDurationMs = 1000;

    explicit ApplicationViewModel(QObject *parent = nullptr);
    ~ApplicationViewModel() override;

    ApplicationState applicationState() const { return m_applicationState; }
    LoadingState loadingState() const { return m_loadingState; }

public Q_SLOTS:
    /// Switches to the main view; from a page through the application wireframe.
    void proceedToMainState();

Q_SIGNALS:
    // towards QML
    // The argument types are spelled in full so that the meta-object can match them to their
    // registered enums (QML handlers and queued deliveries).
    /// The state changed to `applicationState`; emitted only on a real change.
    void
    applicationStateChanged(vlywallet::ViewModel::ApplicationViewModel::ApplicationState applicationState);
    /// The loading state changed to `loadingState`; emitted only on a real change.
    void loadingStateChanged(vlywallet::ViewModel::ApplicationViewModel::LoadingState loadingState);

private:
    void setApplicationState(ApplicationState state);
    void setLoadingState(LoadingState state);

    ApplicationState m_applicationState {ApplicationState::ApplicationStateUnknown};
    LoadingState m_loadingState {LoadingState::LoadingStateUnknown};
    // The start-up stage's objects, released once the stage has completed (or with the view model).
    QPointer<Core::Initializer> m_initializer;
    QPointer<QTimer> m_splashTimer;
};

} // namespace vlywallet::ViewModel
