#pragma once
// A command's arguments, read one at a time, with the checks every command needs. Every failure
// leaves one sentence in `error`, ready for standard error.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

class ArgumentReader {
public:
    explicit ArgumentReader(std::vector<std::string> args) : args_(std::move(args)) {}

    bool done() const { return next_ >= args_.size(); }
    /// The next argument, consumed; "" when there is none.
    std::string Next();

    /// The value that must follow `option` ("--out FILE").
    bool Value(std::string_view option, std::string& out, std::string& error);
    /// A whole number in min..max after `option`.
    bool Integer(std::string_view option, int64_t min, int64_t max, int64_t& out, std::string& error);
    /// A number of seconds (0 or more, finite) after `option`.
    bool Seconds(std::string_view option, double& out, std::string& error);
    /// A size WIDTHxHEIGHT in pixels after `option`.
    bool Size(std::string_view option, int& width, int& height, std::string& error);

private:
    std::vector<std::string> args_;
    size_t next_ = 0;
};

/// A seed as --seed gives it: any whole number from 0 up.
bool ReadSeed(ArgumentReader& args, uint64_t& seed, std::string& error);

}  // namespace tessera
