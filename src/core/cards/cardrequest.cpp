/*
 * Collects one network reply into `m_body` and ends it by one of three paths: the reply finishes,
 * the cap is passed or the deadline fires. The last two go through `Abort`, and all meet in
 * `Finish`, where `m_ended` lets only the first arrival emit `Ended`.
 */
#include "cardrequest.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace vlywallet {

CardRequest::CardRequest(QNetworkReply *reply, qint64 maxBytes, std::chrono::milliseconds deadline,
                         QObject *parent)
    : QObject(parent)
    , m_reply(reply)
    , m_maxBytes(maxBytes)
    , m_deadline(deadline)
{
    m_deadlineTimer.setSingleShot(true);
    // A coarse timer may fire 5 % early; a deadline is a deadline.
    m_deadlineTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_deadlineTimer, &QTimer::timeout, this,
            [this] { Abort(QStringLiteral("no complete answer within %1 ms").arg(m_deadline.count())); });
    m_deadlineTimer.start(m_deadline);
    // The announced length refuses a large body before any of it is read.
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_maxBytes)
            Abort(QStringLiteral("answer of %1 bytes announced, more than %2")
                      .arg(length.toLongLong())
                      .arg(m_maxBytes));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &CardRequest::Read);
    connect(m_reply, &QNetworkReply::finished, this, &CardRequest::Finish);
    // A reply that has already finished does not signal `finished` again; the queued call lets the
    // creator connect to `Ended` first.
    if (m_reply->isFinished())
        QMetaObject::invokeMethod(this, &CardRequest::Finish, Qt::QueuedConnection);
}

CardRequest::~CardRequest()
{
    if (m_reply != nullptr) {
        // `abort` can emit `finished`, which must not reach an object under destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void CardRequest::Read()
{
    if (m_ended)
        return;
    // Drained as it comes, so nothing beyond the cap is ever held.
    m_body += m_reply->read(m_maxBytes + 1 - m_body.size());
    // With a cap of 10 and 8 bytes held, at most 3 are read: 11 in all fails, exactly 10 passes.
    if (m_body.size() > m_maxBytes)
        Abort(QStringLiteral("answer larger than %1 bytes").arg(m_maxBytes));
}

void CardRequest::Abort(const QString &failure)
{
    if (m_ended)
        return;
    // Set before the reply is aborted, since that can run `Finish` synchronously, and a set
    // failure keeps it from reading again.
    m_failure = failure;
    m_body.clear();
    // Finishes the reply at once, which ends this request.
    m_reply->abort();
    Finish();
}

void CardRequest::Finish()
{
    if (m_ended)
        return;
    if (m_failure.isEmpty())
        Read();
    // That read can pass the cap, and `Abort` has then already run `Finish` to its end.
    if (m_ended)
        return;
    m_ended = true;
    m_deadlineTimer.stop();
    if (m_failure.isEmpty()) {
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (m_reply->error() != QNetworkReply::NoError)
            m_failure = m_reply->errorString();
        else if (status < 200 || status > 299)
            m_failure = QStringLiteral("HTTP status %1").arg(status);
    }
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
    Q_EMIT Ended();
    deleteLater();
}

} // namespace vlywallet
