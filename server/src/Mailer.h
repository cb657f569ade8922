#pragma once

#include <filesystem>
#include <string>

namespace jw::server {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

class Mailer {
  public:
    virtual ~Mailer() = default;
    virtual void send(const Mail& mail) = 0;
};

// Writes each mail as one RFC 5322 message file (name: time and a random part, ".eml") into a folder,
// from where an operator's mail system or a test picks it up. A file appears whole or not at all.
class OutboxMailer : public Mailer {
  public:
    OutboxMailer(std::filesystem::path folder, std::string from);
    void send(const Mail& mail) override;

  private:
    std::filesystem::path folder_;
    std::string from_;
};

}  // namespace jw::server
