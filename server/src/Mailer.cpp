/*
 * Builds a mail as a header block and a body, writes it under a temporary name and renames it once
 * it is complete.
 */
#include "server/src/Mailer.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

#include "server/src/Secrets.h"

namespace jw::server {
namespace {

std::string FormatTime(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, format, &utc);
    return text;
}

// A header value must not carry a line break, or it could add headers of its own.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

OutboxMailer::OutboxMailer(std::filesystem::path folder, std::string from)
    : folder_(std::move(folder)), from_(std::move(from)) {
    std::filesystem::create_directories(folder_);
}

void OutboxMailer::send(const Mail& mail) {
    // The random part keeps two mails of the same second from sharing a name.
    std::string name = FormatTime("%Y%m%dT%H%M%SZ") + "-" + RandomHex(6);
    std::filesystem::path partial = folder_ / (name + ".part");
    {
        std::ofstream out(partial, std::ios::binary);
        out << "From: " << OneLine(from_) << "\r\n"
            << "To: " << OneLine(mail.to) << "\r\n"
            << "Subject: " << OneLine(mail.subject) << "\r\n"
            << "Date: " << FormatTime("%a, %d %b %Y %H:%M:%S +0000") << "\r\n"
            << "MIME-Version: 1.0\r\n"
            << "Content-Type: text/plain; charset=utf-8\r\n"
            << "Content-Transfer-Encoding: 8bit\r\n\r\n"
            << mail.body;
        // One check after the flush covers a failed open or write as well, because stream errors
        // stick. The rename is then not reached.
        if (!out.flush()) throw std::runtime_error("cannot write to the mail outbox");
    }
    // The inner scope has closed the file by now. Both names lie in one folder, so the rename
    // stays within one directory.
    std::filesystem::rename(partial, folder_ / (name + ".eml"));
}

}  // namespace jw::server
