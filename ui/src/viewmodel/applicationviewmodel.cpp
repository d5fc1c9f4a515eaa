/*
 * Drives the state that selects the window's view. A single-shot timer is the sole start-up stage:
 * its timeout completes the stage in the initializer, whose signal moves the state on and releases
 * both helpers.
 */
#include "viewmodel/applicationviewmodel.h"

#include "viewmodel/initializer.h"
#include "wireframe/connectors/applicationconnector.h"

#include <QTimer>

namespace vlywallet::ViewModel {

ApplicationViewModel::ApplicationViewModel(QObject *parent)
    : BaseViewModel(parent)
{
    Connector::ApplicationConnector connector(this);

    setApplicationState(ApplicationState::ApplicationStateSplash);

    m_initializer = new Core::Initializer();
    m_splashTimer = new QTimer();
    m_splashTimer->setSingleShot(true);
    m_initializer->addStage(m_splashTimer.data(), &QTimer::timeout, [] { return true; });
    connect(m_initializer, &Core::Initializer::initialized, this, [this] {
        setApplicationState(ApplicationState::ApplicationStateWelcome);
        // Deletion is deferred because this lambda runs inside the timer's timeout and the
        // initializer's own signal, so both objects are still on the call stack.
        m_initializer->deleteLater();
        m_splashTimer->deleteLater();
    });
    m_splashTimer->start(SplashDurationMs);
}

ApplicationViewModel::~ApplicationViewModel()
{
    // Neither object has a parent, so a view model destroyed during the splash must free them.
    // After the deferred deletion the QPointers are null, and deleting null does nothing.
    delete m_initializer.data();
    delete m_splashTimer.data();
}

void ApplicationViewModel::proceedToMainState()
{
    setApplicationState(ApplicationState::ApplicationStateMain);
}

void ApplicationViewModel::setApplicationState(ApplicationState state)
{
    if (m_applicationState == state)
        return;
    m_applicationState = state;
    Q_EMIT applicationStateChanged(m_applicationState);
}

void ApplicationViewModel::setLoadingState(LoadingState state)
{
    if (m_loadingState == state)
        return;
    m_loadingState = state;
    Q_EMIT loadingStateChanged(m_loadingState);
}

} // namespace vlywallet::ViewModel
