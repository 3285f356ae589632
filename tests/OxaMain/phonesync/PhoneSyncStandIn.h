/*
 * Runs an HTTP server on its own thread and plays the remote services for the tests. A test sets
 * the answers first, lets the client make its calls, then reads back what arrived. Handlers on the
 * server's threads and the test's own calls share the answers and the request list, so both sides
 * take one mutex.
 */
#pragma once
// A stand-in for the phone-sync service and the SMS service on one loopback
// port: the version check answers what it was told, an upload keeps the posted
// file and answers its reply, a system SMS answers an XML returnCode. Every
// request is kept with its query.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace oxa::test {

class PhoneSyncStandIn {
  public:
    // A GET fills only the path and params; the three upload members stay empty for it.
    struct Request {
        std::string path;
        httplib::Params params;
        std::string fileName;    // the "upload" part's file name
        std::string fileContent; // the "upload" part's bytes
        std::string submitted;   // the "submitted" part's text
    };

    PhoneSyncStandIn()
    {
        // The pattern matches any path and the request is recorded before the path is judged, so a
        // call to an unknown address gets 404 but still shows up in Requests().
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_requests.push_back({request.path, request.params, {}, {}, {}});
            if (request.path == "/tlxService/pcDbVersionCheck")
                response.set_content(m_version, "text/plain");
            else if (request.path == "/tlx/sms/sendSysSMS")
                response.set_content("<?xml version=\"1.0\"?><response><returnCode>" + m_smsCode +
                                         "</returnCode></response>",
                                     "text/xml");
            else
                response.status = 404;
        });
        // The path is not checked here: a POST to any address takes the next upload reply, and
        // RequestsTo() tells the addresses apart afterwards.
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard<std::mutex> lock(m_lock);
            Request kept{request.path, request.params, {}, {}, {}};
            if (request.has_file("upload")) {
                const auto file = request.get_file_value("upload");
                kept.fileName = file.filename;
                kept.fileContent = file.content;
            }
            if (request.has_file("submitted"))
                kept.submitted = request.get_file_value("submitted").content;
            m_requests.push_back(kept);
            // Queued replies go first. With {"000", "refused"} queued, the first two uploads get
            // those and the third gets m_uploadReply. The reply is copied because the erase below
            // removes the queue's front.
            const std::string reply = m_uploadReplies.empty() ? m_uploadReply : m_uploadReplies.front();
            if (!m_uploadReplies.empty())
                m_uploadReplies.erase(m_uploadReplies.begin());
            response.set_content(reply, "text/plain");
        });
        // Binding before the thread starts means the port is already known when Base() is first
        // called.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Waits for the listening loop, for at most 10000 sleeps of 1 ms or more.
        for (int i = 0; i < 10000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PhoneSyncStandIn()
    {
        // Stopping ends the listening loop so that the join can return; the thread uses this
        // object's members and must finish before they are destroyed.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // The handlers and the thread hold this object's address, so it must not be copied.
    PhoneSyncStandIn(const PhoneSyncStandIn&) = delete;
    PhoneSyncStandIn& operator=(const PhoneSyncStandIn&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    void AnswerVersion(std::string text)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_version = std::move(text);
    }
    void AnswerUploads(std::string reply)
    {
        // Replies still queued by AnswerNextUploads() are used before this one.
        std::lock_guard<std::mutex> lock(m_lock);
        m_uploadReply = std::move(reply);
    }
    // The next uploads' replies in turn, then the standing one.
    void AnswerNextUploads(std::vector<std::string> replies)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_uploadReplies = std::move(replies);
    }
    void AnswerSms(std::string code)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_smsCode = std::move(code);
    }

    std::vector<Request> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_requests;
    }
    std::vector<Request> RequestsTo(const std::string& path) const
    {
        // Takes no lock here: Requests() locks and returns a copy, and locking the non-recursive
        // mutex twice would deadlock.
        std::vector<Request> found;
        for (const Request& r : Requests()) {
            if (r.path == path)
                found.push_back(r);
        }
        return found;
    }
    void Forget()
    {
        // Drops only the record; the set answers and queued replies stay.
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.clear();
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards the members below it; mutable so the const readers can lock it.
    mutable std::mutex m_lock;
    std::vector<Request> m_requests;
    std::string m_version = "2";
    std::string m_uploadReply = "000";
    std::vector<std::string> m_uploadReplies;
    std::string m_smsCode = "0";
};

} // namespace oxa::test
