/*
 * Supplies the plain data side of HTTP: names for errors, the https check and the building of
 * requests. PostForm puts its fields through EncodeForm, which in turn runs each name and value
 * through UrlEncode, so callers pass raw text; text encoded beforehand would be encoded twice.
 */
#include "platform/net/Http.h"

namespace vesk {

std::string_view HttpErrorName(HttpError error) {
    switch (error) {
    case HttpError::None:
        return "None";
    case HttpError::ConnectTimeout:
        return "ConnectTimeout";
    case HttpError::Timeout:
        return "Timeout";
    case HttpError::ConnectFailed:
        return "ConnectFailed";
    case HttpError::DnsFailed:
        return "DnsFailed";
    case HttpError::TlsFailed:
        return "TlsFailed";
    case HttpError::HttpStatus:
        return "HttpStatus";
    case HttpError::Aborted:
        return "Aborted";
    case HttpError::Insecure:
        return "Insecure";
    case HttpError::Other:
        return "Other";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Other";
}

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
        if (c != scheme[i]) {
            return false;
        }
    }
    return true;
}

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = std::move(url);
    r.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    r.body = EncodeForm(fields);
    return r;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three bytes per input byte is the worst case, so the string does not grow in the loop.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Without the unsigned cast, bytes from 0x80 up could be negative and index outside kHex.
        // Encoding goes byte by byte: "a b&" becomes "a+b%26", and a two-byte UTF-8 letter such as
        // C3 A9 becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '*' || c == '-' || c == '.' || c == '_';
        if (keep) {
            out.push_back(ch);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xf]);
        }
    }
    return out;
}

std::string EncodeForm(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Every field adds at least "=", so a second field gets its separator even after an empty
        // name and value.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

} // namespace vesk
