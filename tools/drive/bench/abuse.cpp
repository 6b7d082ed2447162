#include "drive/bench/abuse.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "base/error.h"
#include "drive/bench.h"

namespace velmora::abuse {

void raiseFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) throw Error("cannot read the limit on open files");
    if (limit.rlim_cur >= kFilesNeeded) return;
    limit.rlim_cur = std::min(limit.rlim_max, kFilesNeeded);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur < kFilesNeeded) {
        throw Error(
            fmt::format("{} files must be open at once, and this system allows {}", kFilesNeeded, limit.rlim_max));
    }
}

Link::Link(const char* from, int port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}};
    ::inet_pton(AF_INET, from, &source.sin_addr);
    const sockaddr_in target{.sin_family = AF_INET,
                             .sin_port = htons(static_cast<std::uint16_t>(port)),
                             .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (_socket < 0 || ::bind(_socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(_socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        if (_socket >= 0) ::close(_socket);
        throw Error(fmt::format("cannot connect to port {} from {}", port, from));
    }
}
Link::~Link() { ::close(_socket); }

bool Link::send(std::string_view bytes) const {
    return ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::optional<BroadcastFrame> Link::receiveFrame(std::chrono::milliseconds patience) {
    const auto end = Clocked::now() + patience;
    for (auto left = patience; left > 0ms;
         left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clocked::now())) {
        if (const auto message = _stream.next()) return unpackFrame(*message);
        pollfd watched{.fd = _socket, .events = POLLIN, .revents = 0};
        if (::poll(&watched, 1, static_cast<int>(left.count())) != 1) return std::nullopt;
        std::array<char, 4096> buffer{};
        const ssize_t size = ::recv(_socket, buffer.data(), buffer.size(), 0);
        if (size <= 0) return std::nullopt;
        _stream.feed({buffer.data(), static_cast<std::size_t>(size)});
    }
    return std::nullopt;
}

void HalfOpenFlood::hold(const std::stop_token& stop, int port, int count) {
    std::vector<std::unique_ptr<Link>> links(static_cast<std::size_t>(count));
    std::vector<Clocked::time_point> since(links.size());
    std::vector<pollfd> watched(links.size());
    while (!stop.stop_requested()) {
        const auto now = Clocked::now();
        for (std::size_t i = 0; i < links.size(); ++i) {
            if (links[i] && watched[i].revents == 0 && now - since[i] < kRenewal) continue;
            links[i].reset();
            try {
                links[i] = std::make_unique<Link>(_from(static_cast<int>(i)).c_str(), port);
                links[i]->send("POST /user/info HTTP/1.1\r\n");
                since[i] = now;
                ++_opened;
            } catch (const Error&) {
                // The server's queue of connections is full: the next round tries again.
            }
            watched[i] = {.fd = links[i] ? links[i]->socket() : -1, .events = POLLIN, .revents = 0};
        }
        std::this_thread::sleep_for(kReopenGap);
        ::poll(watched.data(), watched.size(), 0);
    }
}

ServerProgram::ServerProgram(const std::filesystem::path& folder, int fileLimit) {
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    // The shell sets the limit and then becomes the program.
    std::string script = fmt::format(R"(ulimit -S -n {0} && ulimit -H -n {0} && exec "$0" "$@")", fileLimit);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
    std::string dataDir = "--data-dir=" + folder.string();
    std::string anyPort = "--port=0";
    std::string home = "HOME=" + folder.string();
    std::array<char*, 7> arguments{shell.data(),   flag.data(),    script.data(), program.data(),
                                   dataDir.data(), anyPort.data(), nullptr};
    std::array<char*, 2> environment{home.data(), nullptr};
    std::array<int, 2> output{};
    if (::pipe2(output.data(), O_CLOEXEC) != 0) throw Error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    const int spawned = posix_spawn(&_pid, shell.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    std::string line;
    for (char c = 0; spawned == 0 && ::read(output[0], &c, 1) == 1 && c != '\n';) line += c;
    ::close(output[0]);
    const std::size_t at = line.find("127.0.0.1:");
    if (spawned != 0 || at == std::string::npos) throw Error("the server program did not start: " + line);
    _port = std::stoi(line.substr(at + 10));
}

ServerProgram::~ServerProgram() {
    ::kill(_pid, SIGKILL);
    ::waitpid(_pid, nullptr, 0);
}

AbuseBench::AbuseBench() {
    raiseFileLimit();
    for (int i = 0; i < kHonestClients; ++i) {
        _honest.emplace_back(_server.port(), _settings.text("signature_key"));
        signIn(_honest.back(), kHonest, fmt::format("honest-{}", i));
    }
}

void AbuseBench::measure(std::string_view name, const std::function<double()>& figure) {
    try {
        reportFigure(name, figure());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", name, error.what());
        _failed = true;
    }
}

std::vector<WireClient> AbuseBench::honestClientsOf(int port) const {
    std::vector<WireClient> honest;
    for (int i = 0; i < kHonestClients; ++i) {
        honest.emplace_back(port, _settings.text("signature_key"));
        honest.back().sendFrom(kHonest);
        honest.back().signIn(fmt::format("honest-elsewhere-{}", i));
    }
    return honest;
}

void AbuseBench::signIn(WireClient& client, const std::string& from, const std::string& device) {
    _server.playerOfDevice(device);
    client.sendFrom(from);
    client.signIn(device);
}

std::optional<int> AbuseBench::statusOf(WireClient& client, const RegisterRequest& request) {
    try {
        return client.send(request).status;
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::string AbuseBench::handshake(const std::string& sessionKey) {
    return packFrame({.p = TCP_EVENT_SYS_HANDSHAKE, .session_key = sessionKey, .sig = ""});
}

std::vector<double> AbuseBench::honestPlay(std::chrono::milliseconds length, std::vector<WireClient>& honest) {
    std::vector<std::vector<double>> samples(honest.size());
    {
        const auto end = Clocked::now() + length;
        std::vector<std::jthread> players;
        for (std::size_t i = 0; i < honest.size(); ++i) {
            players.emplace_back([end, &client = honest[i], &mine = samples[i]] {
                while (Clocked::now() < end) {
                    mine.push_back(untilAnswered(client));
                    if (mine.back() >= kPatienceMs) return;
                    std::this_thread::sleep_for(kHonestGap);
                }
            });
        }
    }
    std::vector<double> all;
    for (const auto& mine : samples) all.insert(all.end(), mine.begin(), mine.end());
    return all;
}

double AbuseBench::untilAnswered(WireClient& client) {
    const std::string body = formText(client.prepare(UserInfoRequest::kPath, toForm(UserInfoRequest{})));
    const auto start = Clocked::now();
    while (Clocked::now() - start < kPatience) {
        const auto reply = client.post(UserInfoRequest::kPath, body);
        if (reply && reply->starts_with(R"({"ret":0,)")) {
            return std::chrono::duration<double, std::milli>(Clocked::now() - start).count();
        }
        std::this_thread::sleep_for(kRetryGap);
    }
    return kPatienceMs;
}

namespace {

const Benchmark kAbuse("load", [] {
    AbuseBench bench;
    bench.measure("load_beside_1100_half_open_user_info_p99_ms", [&] { return bench.beside1100HalfOpen(); });
    bench.measure("load_other_player_handshake_beside_520_links_ms",
                  [&] { return bench.otherPlayersHandshakeBeside520Links(); });
    bench.measure("load_beside_8_wide_forms_user_info_p99_ms", [&] { return bench.beside8WideForms(); });
    bench.measure("load_beside_held_registers_user_info_p99_ms", [&] { return bench.besideHeldAnswers(); });
    bench.measure("load_beside_1100_half_open_from_672_addresses_at_1024_files_user_info_p99_ms",
                  [&] { return bench.beside1100HalfOpenAtTheUsualFileLimit(); });
    bench.measure("load_beside_512_one_link_players_user_info_p99_ms", [&] { return bench.beside512OneLinkPlayers(); });
    bench.measure("load_beside_64_registers_user_info_p99_ms", [&] { return bench.beside64Registers(); });
    bench.measure("owner_sign_in_beside_40_guesses_ms", [&] { return bench.ownerSignInBeside40Guesses(); });
    bench.measure("load_beside_64_addresses_registering_user_info_p99_ms",
                  [&] { return bench.ownerBeside64AddressesRegistering(); });
    if (bench.failed()) throw Error("the server did not hold against one cheap client");
});

}  // namespace
}  // namespace velmora::abuse
