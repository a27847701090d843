/*
 * Cancels through the client while it still exists, then empties the handle either way.
 */
#include "engine/net/HttpCall.h"

#include "engine/net/HttpClient.h"

namespace engine::net {

void HttpCall::Cancel() {
    if (std::shared_ptr<HttpClient*> client = client_.lock()) (*client)->Cancel(id_);
    Reset();
}

void HttpCall::Reset() {
    client_.reset();
    id_ = 0;
}

}  // namespace engine::net
