#include "envelopeserver.h"

#include <QHostAddress>
#include <QTcpSocket>

EnvelopeServer::EnvelopeServer(Answer answer, QObject *parent)
    : QObject(parent)
    , m_answer(answer)
{
    connect(&m_server, &QTcpServer::newConnection, this, &EnvelopeServer::onNewConnection);
}

bool EnvelopeServer::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

void EnvelopeServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void EnvelopeServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    const int length = request.headers.value("content-length").toInt();
    if (buffer.size() < headerEnd + 4 + length) {
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_requests.append(request);
    Q_EMIT requestReceived();

    if (m_answer == Answer::Silent) {
        return;
    }
    const QByteArray body = m_answer == Answer::Ok ? QByteArray("{\"id\":\"ok\"}") : QByteArray("{}");
    const QByteArray status
        = m_answer == Answer::Ok ? QByteArray("200 OK") : QByteArray("500 Internal Server Error");
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}
