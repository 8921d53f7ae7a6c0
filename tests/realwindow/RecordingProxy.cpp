/*
 * Relays one loopback TCP connection between a client and a server while logging the decoded
 * messages of both directions. Start opens the listening socket and a wake pipe, then launches a
 * thread whose Run accepts the client, connects to the server and polls both sockets, handing
 * readable ones to Pass. The log is shared between that thread and the test under mMutex, and
 * mChanged is notified after changes so that WaitUntil can test its condition again. Stop writes
 * to the wake pipe, joins the thread and then closes the descriptors.
 */
#include "tests/realwindow/RecordingProxy.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace realwindow {

namespace {

sockaddr_in Loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// send may take just part of the data, so it repeats until all is out. MSG_NOSIGNAL turns a closed
// peer into an error return instead of a SIGPIPE that would end the test process.
bool WriteAll(int fd, const uint8_t* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t wrote = send(fd, data, size, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

bool RecordingProxy::Start(uint16_t serverPort, std::string& error)
{
    mServerPort = serverPort;
    mListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mListen < 0 || pipe2(mWake, O_CLOEXEC) != 0) {
        error = std::string("proxy socket: ") + std::strerror(errno);
        return false;
    }
    // Port 0 lets the kernel choose a free port, which getsockname reads back into address.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    if (bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(mListen, 1) != 0 ||
        getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::string("proxy listen: ") + std::strerror(errno);
        return false;
    }
    mPort = ntohs(address.sin_port);
    // Started last, since Run reads mListen, mWake and mServerPort without a lock.
    mThread = std::thread([this] { Run(); });
    return true;
}

void RecordingProxy::Stop()
{
    // The byte is never read out, so the pipe stays readable whichever poll in Run sees it.
    // Joining before the closes below keeps the thread from polling descriptors that are gone. A
    // second call finds no thread and descriptors of -1, and does nothing.
    if (mThread.joinable()) {
        const char byte = 0;
        (void)!write(mWake[1], &byte, 1);
        mThread.join();
    }
    for (int* fd : {&mListen, &mWake[0], &mWake[1]}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
}

ProxyLog RecordingProxy::Snapshot() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mLog;
}

bool RecordingProxy::WaitUntil(std::chrono::milliseconds timeout,
                               const std::function<bool(const ProxyLog&)>& done) const
{
    std::unique_lock<std::mutex> lock(mMutex);
    // done runs with mMutex held, so it must not call Snapshot or WaitUntil, which would lock the
    // mutex again. It may run many times, on the whole log so far, and once more at the timeout.
    return mChanged.wait_for(lock, timeout, [&] { return done(mLog); });
}

void RecordingProxy::Fail(const std::string& why)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The first reason is kept; later ones do not replace it.
    if (mLog.error.empty())
        mLog.error = why;
    mLog.closed = true;
    mChanged.notify_all();
}

// Handles one recv from one side; false means that side closed or a socket failed. The member
// pointer picks the log list for the direction.
bool RecordingProxy::Pass(int from, int to, wire::FrameDecoder& decoder, std::vector<SeenFrame> ProxyLog::*frames)
{
    uint8_t buffer[16384];
    ssize_t got;
    do {
        got = recv(from, buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return false;
    const auto size = static_cast<std::size_t>(got);
    std::vector<wire::Frame> decoded;
    // A recv can end in the middle of a message, which is why the caller keeps one decoder per
    // direction across calls.
    const bool sound = decoder.Feed(buffer, size, decoded);
    {
        // Logged before the bytes are sent on, so a request is in the log before the server can
        // answer it.
        std::lock_guard<std::mutex> lock(mMutex);
        const auto now = std::chrono::steady_clock::now();
        for (wire::Frame& frame : decoded)
            (mLog.*frames).push_back(SeenFrame{std::move(frame), now});
        mLog.garbage = mLog.garbage || !sound;
    }
    mChanged.notify_all();
    // Passed on even when it does not decode: the peer's own handling is what is under test.
    return WriteAll(to, buffer, size);
}

void RecordingProxy::Run()
{
    pollfd waiting[2] = {{mListen, POLLIN, 0}, {mWake[0], POLLIN, 0}};
    for (;;) {
        if (poll(waiting, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return Fail(std::string("proxy poll: ") + std::strerror(errno));
        }
        if (waiting[1].revents != 0)
            return;
        if (waiting[0].revents != 0)
            break;
    }
    const int client = accept4(mListen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return Fail(std::string("proxy accept: ") + std::strerror(errno));
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(mServerPort);
    if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // The text is built before the closes, which could change errno.
        const std::string why = std::string("proxy connect to the server: ") + std::strerror(errno);
        close(client);
        if (server >= 0)
            close(server);
        return Fail(why);
    }
    const int one = 1;
    // Without this, small messages could be held back to be merged, delaying what the test times.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mLog.clientConnected = true;
    }
    mChanged.notify_all();

    wire::FrameDecoder fromClient({wire::kMainGame, wire::kMainScene, wire::kMainClock}, 0xFFFF);
    wire::FrameDecoder fromServer({wire::kMainGame, wire::kMainScene, wire::kMainClock}, 0xFFFF);
    pollfd fds[3] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {mWake[0], POLLIN, 0}};
    bool open = true;
    while (open) {
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[2].revents != 0)
            break;
        // Any event counts, not just POLLIN, so a hang-up or error also reaches recv, which then
        // reports the end.
        if (fds[0].revents != 0 && !Pass(client, server, fromClient, &ProxyLog::toServer))
            open = false;
        if (open && fds[1].revents != 0 && !Pass(server, client, fromServer, &ProxyLog::toClient))
            open = false;
    }
    close(client);
    close(server);
    std::lock_guard<std::mutex> lock(mMutex);
    // Set whichever way the loop ended, by a side closing, a failure or Stop, so waiters can see
    // that no more frames will come.
    mLog.closed = true;
    mChanged.notify_all();
}

}  // namespace realwindow
