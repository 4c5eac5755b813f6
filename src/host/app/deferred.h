#pragma once

#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/app/operation.h"

namespace host {

/// Does `work` at the start of the next frame and completes with its result. When it throws, that is logged and the
/// request completes empty.
template <class Work>
auto deferToNextFrame(Work work) {
    const auto request = std::make_shared<Request<std::invoke_result_t<Work&>>>();
    frameLoop().post([request, work = std::move(work)]() mutable {
        guarded([&] { request->result = work(); });
        request->complete();
    });
    return request;
}

}  // namespace host
