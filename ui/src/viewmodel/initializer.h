#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace vlywallet::Core {

/// Counts start-up stages. Each stage waits for one signal whose condition answers true; when the
/// last pending stage completes, `initialized()` fires once.
class Initializer : public QObject
{
    Q_OBJECT

public:
    Initializer() = default;

    /// Registers a stage that completes on the first emission of `signal` by `sender` for which
    /// `condition` answers true. The stage's connection lives as long as `sender`.
    template <typename Sender, typename Signal>
    void addStage(const Sender *sender, Signal signal, std::function<bool()> condition)
    {
        Q_ASSERT_X(static_cast<bool>(condition), "Initializer::addStage", "condition");
        auto connection = std::make_shared<QMetaObject::Connection>();
        QPointer<Initializer> self(this);
        *connection = QObject::connect(
            sender, signal, sender,
            [self, connection, condition = std::move(condition)]() {
                // The sender may outlive the initializer; a stage of a gone initializer just ends.
                if (!self) {
                    QObject::disconnect(*connection);
                    return;
                }
                if (!condition())
                    return;
                QObject::disconnect(*connection);
                self->stageCompleted();
            },
            Qt::DirectConnection);
        ++m_pendingStages;
    }

    int pendingStages() const { return m_pendingStages; }

Q_SIGNALS:
    /// Every registered stage has completed; fires once per batch of stages.
    void initialized();

private:
    void stageCompleted()
    {
        --m_pendingStages;
        if (m_pendingStages == 0)
            Q_EMIT initialized();
    }

    qint16 m_pendingStages {0};
};

} // namespace vlywallet::Core
