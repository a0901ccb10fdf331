// A local stand-in for the settings server and the log service, for designers and tests:
// answers the settings request from a JSON file and records every tracking GET as one line
// (ec::TrackingRecord, the format the game also writes when no log service is configured).
//
//   ec_dev_service [--port N] [--settings FILE] [--record FILE]
//
// Point the game at it with a --config file holding
//   {"settings_base_url": "http://127.0.0.1:N/events/selectinfo?appid=", "log_base_url":
//   "http://127.0.0.1:N"}

#include <httplib.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/TrackingRecord.h"

namespace {

// A signal handler must be a plain function pointer, so its lambda cannot capture the server and
// reaches it through this global.
httplib::Server* runningServer = nullptr;

}  // namespace

int main(int argc, char** argv) {
    int port = 8787;
    std::string settingsFile;
    std::string recordFile;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::cerr << flag << ": missing value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (flag == "--port")
            port = std::atoi(value.c_str());
        else if (flag == "--settings")
            settingsFile = value;
        else if (flag == "--record")
            recordFile = value;
        else {
            std::cerr << "unknown option " << flag << "\n";
            return 2;
        }
    }
    std::string settingsReply = R"({"content":{"bannerConfig":{}}})";
    if (!settingsFile.empty()) {
        const std::optional<std::string> text = ec::Files::ReadText(settingsFile);
        if (!text) {
            std::cerr << "cannot read " << settingsFile << "\n";
            return 1;
        }
        settingsReply = *text;
    }
    std::ofstream recordOut;
    if (!recordFile.empty()) {
        recordOut.open(recordFile, std::ios::app);
        if (!recordOut) {
            std::cerr << "cannot write " << recordFile << "\n";
            return 1;
        }
    }
    std::ostream& record = recordFile.empty() ? std::cout : recordOut;
    std::mutex recordMutex;

    httplib::Server server;
    server.Get("/events/selectinfo", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(settingsReply, "application/json");
    });
    server.Get("/logstores/log/track", [&](const httplib::Request& req, httplib::Response& res) {
        const std::string line = ec::TrackingRecord::Line(req.target);
        {
            std::lock_guard<std::mutex> lock(recordMutex);
            record << line << std::endl;
        }
        res.set_content("ok", "text/plain");
    });

    runningServer = &server;
    std::signal(SIGINT, [](int) { runningServer->stop(); });
    std::signal(SIGTERM, [](int) { runningServer->stop(); });
    if (!server.bind_to_port("127.0.0.1", port)) {
        std::cerr << "cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cerr << "dev service listening on http://127.0.0.1:" << port << std::endl;
    server.listen_after_bind();
    return 0;
}
