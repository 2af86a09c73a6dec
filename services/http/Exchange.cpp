#include "services/http/Exchange.h"

#include <malloc.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace services::http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace wire = beast::http;
using asio::ip::tcp;

// The request line and the headers together: far more than the longest that the game sends, a graph path with a token.
constexpr std::uint32_t kMostHeaderBytes = 16 << 10;
// The most that one read of a body takes in, as much as the parser ever asks for at once. Without room made for it, the
// buffer reads only as much as the headers left it, a few hundred bytes, and a large body costs thousands of reads that
// keep the threads from every other connection.
constexpr std::size_t kBodyReadBytes = 64 << 10;
// A crowd at least this large leaves freed memory behind in the allocator, which keeps it from the system. Each time it
// has fallen to a quarter of its most since the last time, that memory goes back: a crowd of thousands that goes gives
// back a few times, and leaves behind what fewer than this many held.
constexpr std::size_t kCrowd = 128;
constexpr std::size_t kCrowdFallsBy = 4;
constexpr unsigned kHttp11 = 11;

// A request body that keeps what fits under the cap and the budget of all bodies, and reads the rest away unkept, so
// that a client who sends too much, or comes while the others hold the budget, is still there to hear the refusal.
// The deadline bounds how long that may go on.
struct CappedBody {
    struct value_type {
        std::string bytes;
        bool tooLong = false;
        bool overBudget = false;
        // Sent under a transfer coding that is not undone here; set before the body is read.
        bool isInAnUnknownCoding = false;
        // Where the kept bytes are counted; set before the body is read.
        BodyBudget* budget = nullptr;
        std::size_t held = 0;

        bool isRefused() const { return tooLong || overBudget || isInAnUnknownCoding; }
        // Returns what was kept to the budget.
        void drop() {
            if (held > 0) budget->giveBack(std::exchange(held, 0));
            bytes = std::string();
        }
    };

    class reader {
    public:
        template <bool isRequest, class Fields>
        reader(wire::header<isRequest, Fields>&, value_type& body) : m_body(body) {}

        void init(const boost::optional<std::uint64_t>&, beast::error_code& error) { error = {}; }

        template <class Buffers>
        std::size_t put(const Buffers& buffers, beast::error_code& error) {
            error = {};
            const std::size_t size = asio::buffer_size(buffers);
            if (!m_body.isRefused()) keep(buffers, size);
            return size;
        }

        void finish(beast::error_code& error) { error = {}; }

    private:
        template <class Buffers>
        void keep(const Buffers& buffers, std::size_t size) {
            m_body.tooLong = m_body.bytes.size() + size > Request::kMaxBodySize;
            m_body.overBudget = !m_body.tooLong && !m_body.budget->take(size);
            if (m_body.isRefused()) return m_body.drop();
            m_body.held += size;
            for (const asio::const_buffer piece : beast::buffers_range_ref(buffers)) {
                m_body.bytes.append(static_cast<const char*>(piece.data()), piece.size());
            }
        }

        value_type& m_body;
    };
};

// Whether the client sent something other than HTTP, rather than going away or running out of time.
bool isMalformed(const beast::error_code& error) {
    return error.category() == wire::make_error_code(wire::error::bad_target).category() &&
           error != wire::error::end_of_stream;
}

// What a request that is not HTTP, or not of a method that HTTP defines, is answered with.
const Response kMalformed{kBadRequest, "", ""};

bool isKnown(wire::verb method) {
    using enum wire::verb;
    static constexpr wire::verb kKnown[] = {get, head, post, put, delete_, options, trace, connect, patch};
    return std::find(std::begin(kKnown), std::end(kKnown), method) != std::end(kKnown);
}

const wire::response<wire::empty_body> kGoOn{wire::status::continue_, kHttp11};

// How a request's body is framed, as its transfer codings tell.
enum class Framing {
    // By its length, or in chunks and nothing else: it can be read.
    kReadable,
    // In chunks, with another coding under them that is not undone here: it can be read away, but not understood.
    kUnknownCoding,
    // Under codings that do not end in chunks, or chunk it twice, or under HTTP/1.0, which has none: where it ends
    // cannot be told.
    kUnknownLength,
};

Framing framingOf(const wire::request_parser<CappedBody>& parser) {
    const auto& header = parser.get();
    const auto [first, end] = header.equal_range(wire::field::transfer_encoding);
    if (first == end) return Framing::kReadable;
    std::vector<beast::string_view> codings;
    for (auto field = first; field != end; ++field) {
        for (const auto& coding : wire::ext_list(field->value())) codings.push_back(coding.first);
    }
    const bool endsInChunks = !codings.empty() && beast::iequals(codings.back(), "chunked") && parser.chunked();
    if (header.version() < kHttp11 || !endsInChunks) return Framing::kUnknownLength;
    return codings.size() == 1 ? Framing::kReadable : Framing::kUnknownCoding;
}

class Exchange final : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(tcp::socket socket, Shared& shared) : m_stream(std::move(socket)), m_shared(shared) {
        m_parser.header_limit(kMostHeaderBytes);
        // No limit: `none` would refuse every body that states its length.
        m_parser.body_limit(std::numeric_limits<std::uint64_t>::max());
        m_parser.get().body().budget = &shared.bodies;
    }

    ~Exchange() {
        m_parser.get().body().drop();
        m_shared.countOut();
    }

    // The deadline is set once for the whole request: a client that sends a byte at a time gains nothing by it.
    void start() {
        m_stream.expires_after(m_shared.exchangeTime);
        wire::async_read_header(
            m_stream, m_buffer, m_parser, [self = shared_from_this()](beast::error_code error, std::size_t) {
                if (error) return self->readBody(error);
                const Framing framing = framingOf(self->m_parser);
                if (framing == Framing::kUnknownLength) {
                    return self->reply(errorResponse(kBadRequest, "Where the body ends cannot be told"));
                }
                self->m_parser.get().body().isInAnUnknownCoding = framing == Framing::kUnknownCoding;
                if (!self->waitsToSend()) return self->readBody({});
                wire::async_write(self->m_stream, kGoOn,
                                  [self](beast::error_code wrote, std::size_t) { self->readBody(wrote); });
            });
    }

private:
    // A client may hold back its body until told to go on.
    bool waitsToSend() const {
        return beast::iequals(m_parser.get()[wire::field::expect], "100-continue") && !m_parser.is_done();
    }

    void readBody(beast::error_code error) {
        if (error || m_parser.is_done()) return received(error);
        makeRoomForWhatHasCome();
        m_shared.bodyReads.fetch_add(1, std::memory_order_relaxed);
        wire::async_read_some(
            m_stream, m_buffer, m_parser,
            [self = shared_from_this()](beast::error_code read, std::size_t) { self->readBody(read); });
    }

    // Room for all of the body that has come and waits to be read, up to the largest read, so that a large body costs
    // few reads. While nothing waits, the connection keeps only the few hundred bytes of the read that waits for more:
    // a crowd that stalls in the middle of its bodies holds the bytes that it sent, and no room beside them.
    void makeRoomForWhatHasCome() {
        beast::error_code error;
        const std::size_t waiting = m_stream.socket().available(error);
        const std::uint64_t left = m_parser.content_length_remaining().value_or(kBodyReadBytes);
        const std::size_t room = std::min<std::size_t>({waiting, kBodyReadBytes, static_cast<std::size_t>(left)});
        if (error || room == 0) return m_buffer.shrink_to_fit();
        m_buffer.reserve(m_buffer.size() + room);
    }

    void received(beast::error_code error) {
        // The request is read: the connection holds no room while it waits for its answer.
        m_buffer.clear();
        m_buffer.shrink_to_fit();
        if (error == wire::error::partial_message)
            return reply(errorResponse(kBadRequest, "The request was cut short"));
        // A client who went away, or ran out of time, hears nothing more.
        if (error) return isMalformed(error) ? reply(kMalformed) : close();

        auto& in = m_parser.get();
        if (!isKnown(in.method())) return reply(kMalformed);
        if (in.body().isInAnUnknownCoding)
            return reply(errorResponse(kNotImplemented, "The transfer coding is unknown"));
        if (in.body().tooLong) return reply(errorResponse(kTooLarge, "The request is too long"));
        if (in.body().overBudget) return reply(errorResponse(kBusy, "The server is busy"));
        Request request{std::string(in.method_string()), std::string(in.target()), {}};
        // As the handler has always had it: only a POST brings a body.
        if (in.method() == wire::verb::post) request.body = std::move(in.body().bytes);
        asio::post(*m_shared.pool, [self = shared_from_this(), request = std::move(request)] {
            Response response = self->answer(request);
            asio::post(self->m_stream.get_executor(),
                       [self, response = std::move(response)]() mutable { self->reply(std::move(response)); });
        });
    }

    // On the pool.
    Response answer(const Request& request) const {
        try {
            return m_shared.handler(request);
        } catch (const std::exception&) {
            return errorResponse(kServerFault, "The server failed");
        }
    }

    // Always as HTTP/1.1 and with the connection to close, whatever the client spoke; the headers in the order of their
    // names. The reply's time starts when it does.
    void reply(Response response) {
        const bool isHead = m_parser.get().method() == wire::verb::head;
        m_reply.version(kHttp11);
        m_reply.result(static_cast<unsigned>(response.status));
        m_reply.set(wire::field::connection, "close");
        m_reply.content_length(response.body.size());
        if (!response.contentType.empty()) m_reply.set(wire::field::content_type, response.contentType);
        if (!isHead) m_reply.body() = std::move(response.body);
        m_stream.expires_after(m_shared.exchangeTime);
        wire::async_write(m_stream, m_reply,
                          [self = shared_from_this()](beast::error_code, std::size_t) { self->close(); });
    }

    void close() {
        beast::error_code ignored;
        std::ignore = m_stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.close();
    }

    beast::tcp_stream m_stream;
    Shared& m_shared;
    beast::flat_buffer m_buffer;
    wire::request_parser<CappedBody> m_parser;
    wire::response<wire::string_body> m_reply;
};

}  // namespace

void Shared::countIn() {
    const std::size_t now = open.fetch_add(1) + 1;
    for (std::size_t most = m_peak.load(); now > most && !m_peak.compare_exchange_weak(most, now);) {
    }
}

void Shared::countOut() {
    const std::size_t left = open.fetch_sub(1) - 1;
    for (std::size_t most = m_peak.load(); most >= kCrowd && left <= most / kCrowdFallsBy;) {
        if (m_peak.compare_exchange_weak(most, left)) {
            if (givesBackAfterCrowds.load()) malloc_trim(0);
            return;
        }
    }
}

bool BodyBudget::take(std::size_t bytes) {
    if (m_held.fetch_add(bytes) + bytes <= m_most) return true;
    m_held.fetch_sub(bytes);
    return false;
}

void serve(tcp::socket socket, Shared& shared) {
    std::make_shared<Exchange>(std::move(socket), shared)->start();
}

}  // namespace services::http
