// A loopback port whose connections the kernel accepts and nobody ever answers:
// a service that hangs, for the scenarios and benchmarks that wait on it.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace oxa::test {

class SilentPort {
  public:
    SilentPort()
    {
        // Not inherited: a child that kept it would keep the port silent after its close.
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_fd, 64) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    // The connections still waiting are hung up, so their clients stop waiting now.
    ~SilentPort()
    {
        if (m_fd < 0)
            return;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        for (int client; (client = ::accept(m_fd, nullptr, nullptr)) >= 0;)
            ::close(client);
        ::close(m_fd);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int Port() const { return m_port; }

  private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace oxa::test
