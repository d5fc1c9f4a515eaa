#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

/// A crash server stand-in on 127.0.0.1: records each HTTP request and answers it with the
/// chosen status, or never answers at all.
class EnvelopeServer : public QObject
{
    Q_OBJECT

public:
    enum class Answer { Ok, ServerError, Silent };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        /// Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    explicit EnvelopeServer(Answer answer, QObject *parent = nullptr);

    [[nodiscard]] bool listen();
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    void close() { m_server.close(); }

    [[nodiscard]] int connectionCount() const { return m_connections; }
    [[nodiscard]] const QList<Request> &requests() const { return m_requests; }

Q_SIGNALS:
    /// A whole request (headers and body) has arrived.
    void requestReceived();

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);

    Answer m_answer {Answer::Ok};
    QTcpServer m_server;
    int m_connections {0};
    QList<Request> m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
