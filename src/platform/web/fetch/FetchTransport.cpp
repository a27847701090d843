/*
 * Runs HTTP requests through the browser's fetch and hands their outcomes back by polling. Start
 * flattens the headers and passes the request to JavaScript, which keeps a map of running requests
 * and a queue of finished ones under the transport's key. An outcome enters the queue only through
 * finish, which also takes the request off the map, so a started request yields at most one. Poll
 * peeks at the oldest outcome's sizes, makes room, then takes it. Cancel and the destructor
 * discard requests without an outcome.
 */
#include "platform/web/fetch/FetchTransport.h"

#include <emscripten.h>

#include <string>
#include <string_view>
#include <utility>

// The page's side: per transport, the running requests (their abort controllers and
// timers) and the finished ones' outcomes, oldest first. Ids travel as doubles: they
// stay far below 2^53.
EM_JS(void, chamber_fetch_start,
      (int key, double id, const char* url, int webScheme, const char* body, int bodyLength, const char* headers,
       int headersLength, double connectMs, double totalMs, double maxBytes),
      {
          var all = Module.chamberFetch || (Module.chamberFetch = {});
          var state = all[key] || (all[key] = {running : new Map(), done : []});
          var abort = new AbortController();
          var entry = {abort : abort, timers : []};
          state.running.set(id, entry);
          var finish = function(status, bytes, error) {
              // Compares the entry, not just the id: a late timer or promise finds its own entry
              // gone and does nothing, even if the id is running again.
              if (state.running.get(id) !== entry) return;
              entry.timers.forEach(clearTimeout);
              state.running.delete(id);
              state.done.push({id : id, status : status, body : bytes, error : error});
          };
          var fail = function(error) {
              // Recorded before the abort, because the abort rejects a pending fetch or read; the
              // catch below then calls fail again, which finds no entry and leaves the first error
              // standing.
              finish(0, null, error);
              abort.abort();
          };
          // Another scheme fails like any failure, in a later poll ("Unsupported protocol"
          // is the desktop transport's word for it too).
          if (!webScheme) return finish(0, null, "Unsupported protocol");
          // "name\0value\0" pairs; names and values hold no NUL (the request rules).
          var list = new TextDecoder().decode(HEAPU8.subarray(headers, headers + headersLength)).split(String.fromCharCode(0));
          var sent = {};
          for (var i = 0; i + 1 < list.length; i += 2) sent[list[i]] = list[i + 1];
          entry.timers.push(setTimeout(function() {
              fail("Timeout was reached: no response within " + connectMs + " ms");
          }, connectMs));
          entry.timers.push(setTimeout(function() {
              fail("Timeout was reached: the request took longer than " + totalMs + " ms");
          }, totalMs));
          var tooLarge = "Response body larger than " + maxBytes + " bytes";
          // fetch is called within Start: the request (its URL, its body) is gone once Start
          // returns. fetch takes its own copy of the body as it is called, so the body's bytes
          // are lent to it where they lie, with no copy of ours before.
          var options = {
              method : "POST",
              body : HEAPU8.subarray(body, body + bodyLength),
              headers : sent,
              redirect : "manual",
              signal : abort.signal,
              credentials : "omit",
              cache : "no-store"
          };
          var answer;
          try {
              answer = fetch(UTF8ToString(url), options);
          } catch (e) {
              answer = Promise.reject(e);  // reported like any failure, in a later poll
          }
          Promise.resolve(answer)
              .then(function(response) {
                  // timers[0] is the connect limit, pushed first; the total limit in timers[1]
                  // keeps running while the body is read.
                  clearTimeout(entry.timers[0]);
                  if (response.type === "opaqueredirect") return fail("Redirect not followed");
                  // A missing header becomes 0 and an unparsable one NaN; neither compares as
                  // larger, so the running count in pump decides.
                  var declared = Number(response.headers.get("Content-Length"));
                  if (declared > maxBytes) return fail(tooLarge);
                  if (!response.body) return finish(response.status, new Uint8Array(0), "");
                  var reader = response.body.getReader();
                  var parts = [];
                  var total = 0;
                  var pump = function() {
                      return reader.read().then(function(part) {
                          if (state.running.get(id) !== entry) return;
                          if (part.done) {
                              // Joins the chunks in order: chunks of 3 and 5 bytes give a total of
                              // 8 and land at offsets 0 and 3.
                              var bytes = new Uint8Array(total);
                              var at = 0;
                              parts.forEach(function(p) {
                                  bytes.set(p, at);
                                  at += p.length;
                              });
                              return finish(response.status, bytes, "");
                          }
                          // Counted before the chunk is kept, so parts never holds more than
                          // maxBytes. With a limit of 10, chunks of 6 and 4 pass, 6 and 5 fail.
                          total += part.value.length;
                          if (total > maxBytes) return fail(tooLarge);
                          parts.push(part.value);
                          return pump();
                      });
                  };
                  return pump();
              })
              .catch(function(e) { fail("Could not reach the server: " + (e && e.message ? e.message : String(e))); });
      });

// Forgets the request whether it is running or its outcome is waiting; an unknown id changes
// nothing. The entry leaves the map before the abort, so the rejection that follows finds nothing
// to finish.
EM_JS(void, chamber_fetch_cancel, (int key, double id), {
    var state = Module.chamberFetch && Module.chamberFetch[key];
    if (!state) return;
    var entry = state.running.get(id);
    if (entry) {
        entry.timers.forEach(clearTimeout);
        state.running.delete(id);
        entry.abort.abort();
    }
    state.done = state.done.filter(function(d) { return d.id !== id; });
});

// The entries stay in the map, so an aborted fetch may still call finish, but its outcome goes to
// a list Module no longer reaches.
EM_JS(void, chamber_fetch_close, (int key), {
    var state = Module.chamberFetch && Module.chamberFetch[key];
    if (!state) return;
    state.running.forEach(function(entry) {
        entry.timers.forEach(clearTimeout);
        entry.abort.abort();
    });
    delete Module.chamberFetch[key];
});

// The oldest outcome's id, status and sizes; 0 when none is there.
EM_JS(int, chamber_fetch_peek, (int key, double* id, int* status, int* bodyLength, int* errorLength), {
    var state = Module.chamberFetch && Module.chamberFetch[key];
    if (!state || state.done.length === 0) return 0;
    var d = state.done[0];
    HEAPF64[id >> 3] = d.id;
    HEAP32[status >> 2] = d.status;
    HEAP32[bodyLength >> 2] = d.body ? d.body.length : 0;
    HEAP32[errorLength >> 2] = lengthBytesUTF8(d.error);
    return 1;
});

// Copies the oldest outcome's body and error text out and drops it.
EM_JS(void, chamber_fetch_take, (int key, char* body, char* error, int errorSize), {
    var d = Module.chamberFetch[key].done.shift();
    if (d.body) HEAPU8.set(d.body, body);
    stringToUTF8(d.error, error, errorSize);
});

namespace engine::net {
namespace {

bool HasWebScheme(std::string_view url) {
    const auto starts = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// Counts up from 1, so a new transport does not meet the page state of an earlier one.
int NextKey() {
    static int next = 0;
    return ++next;
}

}  // namespace

std::unique_ptr<HttpTransport> CreatePlatformHttpTransport() { return std::make_unique<FetchTransport>(); }

FetchTransport::FetchTransport() : key_(NextKey()) {}

FetchTransport::~FetchTransport() { chamber_fetch_close(key_); }

void FetchTransport::Start(RequestId id, HttpRequest request) {
    // Passed on with its length, since the NULs inside would end a C string early: a header "A"
    // with value "1" takes four bytes.
    std::string headers;
    for (const auto& [name, value] : request.headers) {
        headers += name;
        headers += '\0';
        headers += value;
        headers += '\0';
    }
    chamber_fetch_start(key_, static_cast<double>(id), request.url.c_str(), HasWebScheme(request.url) ? 1 : 0,
                        request.body.data(),
                        static_cast<int>(request.body.size()), headers.data(), static_cast<int>(headers.size()),
                        static_cast<double>(request.connectTimeoutMs), static_cast<double>(request.totalTimeoutMs),
                        static_cast<double>(request.maxResponseBytes));
}

void FetchTransport::Cancel(RequestId id) { chamber_fetch_cancel(key_, static_cast<double>(id)); }

bool FetchTransport::Poll(RequestId& id, HttpResult& result) {
    double finished = 0;
    int status = 0;
    int bodyLength = 0;
    int errorLength = 0;
    if (chamber_fetch_peek(key_, &finished, &status, &bodyLength, &errorLength) == 0) return false;
    result.body.assign(static_cast<std::size_t>(bodyLength), '\0');
    // One byte more than the text, for the NUL stringToUTF8 writes: a 20-byte error gets 21 bytes,
    // and the resize below cuts the NUL off.
    std::string error(static_cast<std::size_t>(errorLength) + 1, '\0');
    chamber_fetch_take(key_, result.body.data(), error.data(), errorLength + 1);
    error.resize(static_cast<std::size_t>(errorLength));
    id = static_cast<RequestId>(finished);
    result.statusCode = status;
    // Error text means no complete response was accepted, so the status is 0. A 404 arrives with
    // empty error text and takes the next branch, which keeps its status and body.
    if (!error.empty()) {
        result.succeeded = false;
        result.statusCode = 0;
        result.error = std::move(error);
    } else if (status >= 400) {
        result.succeeded = false;
        result.error = "HTTP error " + std::to_string(status);
    } else {
        result.succeeded = true;
        result.error.clear();
    }
    return true;
}

}  // namespace engine::net
