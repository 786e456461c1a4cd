#pragma once
// A listening TCP socket on a free port of 127.0.0.1, for the stand-ins that take
// what a socket backend sends: the socket and its port, or -1 with errno telling why.
// `receiveBuffer` (bytes, 0: the system's) is what each connection holds unread.
#include <QtGlobal>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

inline int ListenOnLoopback(int backlog, quint16* port, int receiveBuffer = 0)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, backlog) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    *port = ntohs(a.sin_port);
    return fd;
}
