/*
 * Runs the web request system against a local HTTPS server and checks how requests end: success,
 * each kind of failure, cancellation and the trace they leave. A request proceeds in the
 * background, but its outcome is set only when its world ticks, so tests start one with Get and
 * then tick through Await before reading it. The fixture's server answers a few fixed paths, and
 * its certificate is accepted only because SetUp names it in caFile.
 */
#include "engine/core/Trace.hpp"
#include "engine/core/World.hpp"
#include "engine/net/WebRequestSystem.hpp"
#include "engine/net/TestHttpsServer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Result = engine::WebRequest::Result;

// Member order matters: the world is destroyed before the server, so requests still running are
// ended while the server exists, and net can only be initialized after the world.
struct WebRequestTest : ::testing::Test {
    testing_support::TestHttpsServer server;
    std::string host;
    engine::World world;
    engine::WebRequestSystem& net = world.GetSubsystem<engine::WebRequestSystem>();

    // Routes are registered before Start, because the server's thread begins serving there, and
    // the port in host is known only once it returns.
    void SetUp() override {
        server.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("{\"city\":\"成都市\"}", "application/json"); });
        server.server().Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("down", "text/plain");
        });
        server.server().Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'x'), "text/plain"); });
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Stall gives up early when the server is being destroyed, so an abandoned /slow
            // request doesn't hold up the end of a test for five seconds.
            server.Stall(5.0);
            res.set_content("late", "text/plain");
        });
        host = server.Start();
        net.caFile = server.caFile();
    }

    // Ticks 60 frames a second of real time until the request is over (at most 10 s).
    void Await(const engine::WebRequest& r) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r.isDone() && std::chrono::steady_clock::now() < until) {
            world.Tick(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failed ASSERT returns from Await only; the calling test carries on with an unfinished
        // request.
        ASSERT_TRUE(r.isDone()) << r.url();
    }
};

TEST_F(WebRequestTest, AnswerArrivesInALaterMessagesPhaseOnTheGameThread) {
    auto r = net.Get("https://" + host + "/ok");
    // No tick happens during this wait, so even an answer that has already arrived must not show.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(r->isDone());  // however soon the answer came, nothing is set between frames
    Await(*r);
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->text(), "{\"city\":\"成都市\"}");
    EXPECT_TRUE(r->error().empty());
    EXPECT_EQ(net.inFlight(), 0u);
}

TEST_F(WebRequestTest, FailuresEndWithTheirKindAndAnErrorText) {
    // These limits choose two of the outcomes below: the 5000 bytes of /big exceed 4096, and the 5
    // s of /slow exceed 0.4 s.
    engine::WebRequestOptions tight;
    tight.timeoutSeconds = 0.4;
    tight.maxResponseBytes = 4096;
    struct Case {
        std::string url;
        Result result;
    } cases[] = {
        {"https://" + host + "/fail", Result::ProtocolError},
        {"https://" + host + "/big", Result::DataProcessingError},
        {"https://" + host + "/slow", Result::ConnectionError},
        {"https://127.0.0.1:" + std::to_string(testing_support::TestHttpsServer::ClosedPort()) + "/ok", Result::ConnectionError},
        {"http://" + host + "/ok", Result::ConnectionError},  // plain HTTP is never spoken
    };
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    const auto started = std::chrono::steady_clock::now();
    for (const Case& c : cases) requests.push_back(net.Get(c.url, tight));  // all at once
    // Ticks made while awaiting one request move the others along too, so waiting in order costs
    // about as long as the slowest, not the sum.
    for (size_t i = 0; i < requests.size(); ++i) {
        Await(*requests[i]);
        EXPECT_EQ(requests[i]->result(), cases[i].result) << cases[i].url << ": " << requests[i]->error();
        EXPECT_FALSE(requests[i]->error().empty()) << cases[i].url;
    }
    EXPECT_EQ(requests[0]->responseCode(), 500);
    EXPECT_EQ(requests[0]->error(), "HTTP/1.1 500");
    // The slow server was given up on at the time limit, not after its five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

TEST_F(WebRequestTest, AServerThatTheRequestDoesNotTrustIsRefused) {
    net.caFile.clear();  // the system's store: the test's certificate is not in it
    auto r = net.Get("https://" + host + "/ok");
    Await(*r);
    EXPECT_EQ(r->result(), Result::ConnectionError);
    // The server counts requests it has answered, so zero shows that the refusal came before the
    // request was handled.
    EXPECT_EQ(server.Hits("/ok"), 0);
}

TEST_F(WebRequestTest, AbortedOrDroppedRequestsAreCancelledAndAWorldEndsWithRequestsRunning) {
    auto aborted = net.Get("https://" + host + "/slow");
    // The returned pointer is dropped at once, so this request can be observed only through
    // inFlight, which must reach zero after one tick.
    net.Get("https://" + host + "/slow");  // nobody keeps it
    aborted->Abort();
    world.Tick(1.0f / 60);
    EXPECT_EQ(aborted->result(), Result::Cancelled);
    EXPECT_EQ(net.inFlight(), 0u);

    // Declared outside the block so that the request outlives its world and its final result can
    // still be read.
    std::shared_ptr<engine::WebRequest> left;
    {
        engine::World other;
        auto& otherNet = other.GetSubsystem<engine::WebRequestSystem>();
        otherNet.caFile = server.caFile();
        left = otherNet.Get("https://" + host + "/slow");
        other.Tick(1.0f / 60);
    }  // ends at once, without waiting for the server
    EXPECT_EQ(left->result(), Result::Cancelled);
}

TEST_F(WebRequestTest, RequestsAndOutcomesAreTraced) {
    engine::TraceBuffer trace;
    // Opened before Get, since starting the request is itself one of the two traced events.
    engine::TraceScope scope(&trace);
    auto r = net.Get("https://" + host + "/fail");
    Await(*r);
    EXPECT_NE(trace.text.find("\"kind\":\"web.request\",\"url\":\"https://" + host + "/fail\""), std::string::npos) << trace.text;
    EXPECT_NE(trace.text.find("\"kind\":\"web.done\",\"url\":\"https://" + host + "/fail\",\"result\":\"protocol_error\",\"status\":500"),
              std::string::npos)
        << trace.text;
}

}  // namespace
