/*
 * Owns the easy handle of a finished transfer and looks headers up in it on demand, copying each
 * value out.
 */
#include "engine/platform/HttpHeaders.h"

#include <curl/curl.h>

namespace eng {
namespace {

// libcurl trims values, except that 7.88 hands an empty value over as "\r".
std::string_view TrimLineEnd(std::string_view value) {
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.remove_suffix(1);
    return value;
}

}  // namespace

HttpHeaders::~HttpHeaders() {
    // Does nothing for null, so a request without a kept transfer needs no check.
    curl_easy_cleanup(easy_);
}

void HttpHeaders::Keep(void* finishedEasy) {
    // Frees a handle kept earlier before the new one replaces it.
    curl_easy_cleanup(easy_);
    easy_ = finishedEasy;
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    if (easy_ == nullptr) return std::nullopt;
    const std::string wanted(name);  // libcurl wants a terminated name
    constexpr int kLastRequest = -1;
    curl_header* header = nullptr;
    if (curl_easy_header(easy_, wanted.c_str(), 0, CURLH_HEADER, kLastRequest, &header) != CURLHE_OK) {
        return std::nullopt;
    }
    // The number of headers with this name. Indexes start at 0, so with three of them the second
    // lookup asks for index 2.
    const size_t count = header->amount;
    if (count > 1 && curl_easy_header(easy_, wanted.c_str(), count - 1, CURLH_HEADER, kLastRequest,
                                      &header) != CURLHE_OK) {
        return std::nullopt;
    }
    return std::string(TrimLineEnd(header->value));
}

}  // namespace eng
