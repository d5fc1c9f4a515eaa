#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QNetworkReply;

namespace vlywallet {

/// One GET of the card fetcher, held to a size cap while its body is read and to a deadline for
/// the whole request. Qt's own transfer timeout restarts with every byte, so a host that drips a
/// byte now and then would keep a request open for ever; the deadline here does not move.
/// Ends exactly once, then deletes itself and its reply.
class CardRequest : public QObject
{
    Q_OBJECT

public:
    /// Takes over `reply`, whose request has just been issued.
    CardRequest(QNetworkReply *reply, qint64 maxBytes, std::chrono::milliseconds deadline, QObject *parent);
    ~CardRequest() override;

    /// The body read; meaningful once `Ended` has come.
    const QByteArray &Body() const { return m_body; }
    /// Why the request failed (too large, past its deadline, a network or TLS error, an HTTP
    /// status outside 2xx); empty when it succeeded.
    const QString &Failure() const { return m_failure; }

Q_SIGNALS:
    /// The request is over, with its body or its failure; emitted once, on the fetcher's thread.
    void Ended();

private:
    void Read();
    void Abort(const QString &failure);
    void Finish();

    QNetworkReply *m_reply {nullptr};
    qint64 m_maxBytes {0};
    std::chrono::milliseconds m_deadline;
    QTimer m_deadlineTimer;
    QByteArray m_body;
    QString m_failure;
    bool m_ended {false};
};

} // namespace vlywallet
