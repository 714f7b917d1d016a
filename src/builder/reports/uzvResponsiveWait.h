// Runs a blocking call (a network request, a transfer run) on a worker thread while the
// calling thread keeps the window responsive, then returns its result. An exception of the
// call is raised again in the caller.
#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "uzvAppServices.h"

template <class F>
auto RunWhileResponsive(F&& call) -> decltype(call()) {
  auto job = std::async(std::launch::async, std::forward<F>(call));
  while (job.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) AppServices().ProcessMessages();
  return job.get();
}
