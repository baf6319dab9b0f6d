// How a binding function answers the page: JSON text in a fresh buffer, which the caller
// frees (web/site/wasm-call.js does).
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

inline char* JsonAnswer(const std::string& Json) {
  char* Buffer = static_cast<char*>(std::malloc(Json.size() + 1));
  if (Buffer != nullptr) std::memcpy(Buffer, Json.c_str(), Json.size() + 1);
  return Buffer;
}
