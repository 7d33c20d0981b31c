// The system's threads, as both platforms' Envs start them: std::thread,
// with a start the system refuses (no thread or no memory left) told by a
// thread that is not joinable rather than by an exception.
#pragma once

#include <functional>
#include <thread>

namespace zw::platform {

std::thread StartSystemThread(std::function<void()> body);

/// The processors the system says it has; 1 when it cannot tell.
int SystemProcessorCount();

}  // namespace zw::platform
