#include "server/src/Admin.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "server/src/Statistics.h"
#include "server/src/TournamentPicker.h"

namespace jw::server {
namespace {

constexpr int kTournamentSlots = 100;

using Arguments = std::vector<std::string>;

// A type of its own, so that RunAdminCommand catches only usage mistakes; other exceptions, such
// as those of the number parser, go on to its caller.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Inserts the key or, if it is already there, replaces its value, so a command can be repeated
// without a duplicate key error.
void SetTitleData(DatabaseConnection& connection, const std::string& key, const std::string& value) {
    connection.execute(
        "INSERT INTO title_data (data_key, value) VALUES ($1, $2) "
        "ON CONFLICT (data_key) DO UPDATE SET value = excluded.value",
        {key, value});
}

std::string SlotKey(int slot) {
    return "Tournament" + std::to_string(slot) + "Levels";
}

// Reads a slot's comma-separated list back into numbers; "12,,40" gives 12 and 40. A slot that was
// never filled gives an empty list.
std::vector<int> StoredLevels(DatabaseConnection& connection, int slot) {
    std::vector<int> levels;
    SqlRows rows = connection.query("SELECT value FROM title_data WHERE data_key = $1", {SlotKey(slot)});
    if (rows.empty()) return levels;
    std::stringstream text(rows[0].text(0));
    std::string item;
    while (std::getline(text, item, ','))
        if (!item.empty()) levels.push_back(std::atoi(item.c_str()));
    return levels;
}

int TitleDataCommand(DatabaseConnection& connection, const Arguments& args, std::ostream& out) {
    // RunAdminCommand has made sure that the verb is there; the other arguments are checked here.
    const std::string& verb = args.at(1);
    if (verb == "list") {
        for (const SqlRow& row : connection.query("SELECT data_key FROM title_data ORDER BY data_key"))
            out << row.text(0) << "\n";
        return 0;
    }
    if (args.size() < 3) throw UsageError("title-data " + verb + " needs a key");
    const std::string& key = args[2];
    if (verb == "get") {
        SqlRows rows = connection.query("SELECT value FROM title_data WHERE data_key = $1", {key});
        // A missing key prints nothing and returns 1, so a script can tell it from an empty value.
        if (rows.empty()) return 1;
        out << rows[0].text(0) << "\n";
        return 0;
    }
    if (verb == "delete") {
        // Deleting a key that does not exist also ends with status 0.
        connection.execute("DELETE FROM title_data WHERE data_key = $1", {key});
        return 0;
    }
    if (verb == "set" && args.size() == 4) {
        SetTitleData(connection, key, args[3]);
        return 0;
    }
    if (verb == "set-file" && args.size() == 4) {
        // Binary mode keeps the file's bytes, line ends included, as they are.
        std::ifstream in(args[3], std::ios::binary);
        if (!in) throw UsageError("cannot read " + args[3]);
        std::stringstream content;
        content << in.rdbuf();
        SetTitleData(connection, key, content.str());
        return 0;
    }
    throw UsageError("unknown title-data command");
}

int StatisticCommand(DatabaseConnection& connection, const Arguments& args, std::int64_t nowMs,
                     std::ostream& out, std::ostream& err) {
    const std::string& verb = args.at(1);
    if (verb == "list") {
        for (const SqlRow& row : connection.query(
                 "SELECT name, current_version, next_reset_at FROM statistics ORDER BY name_key"))
            out << row.text(0) << " version " << row.integer(1) << (row.at(2) ? " weekly" : "") << "\n";
        return 0;
    }
    if (args.size() < 3 || !IsValidStatisticName(args[2]))
        throw UsageError("statistic " + verb + " needs a name");
    if (verb == "create") {
        bool weekly = args.size() == 4 && args[3] == "--weekly";
        if (args.size() > 4 || (args.size() == 4 && !weekly))
            throw UsageError("statistic create NAME [--weekly]");
        // Quietly keeping an existing statistic would leave the operator believing it is weekly.
        if (!CreateStatistic(connection, args[2], weekly, nowMs)) {
            err << "jadewell-server admin: statistic " << args[2] << " exists already\n";
            return 1;
        }
        return 0;
    }
    if (verb == "rollover") {
        Transaction transaction(connection);
        auto version = RollOverStatistic(connection, StatisticKey(args[2]), nowMs);
        transaction.commit();
        if (!version) throw UsageError("no statistic " + args[2]);
        out << args[2] << " version " << *version << "\n";
        return 0;
    }
    throw UsageError("unknown statistic command");
}

// tournament-levels [--slots FROM-TO] [--seed N]
int TournamentLevelsCommand(DatabaseConnection& connection, const Arguments& args, std::uint64_t seed,
                            std::ostream& out) {
    int from = 1;
    int to = kTournamentSlots;
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--slots") {
            // "5-8" fills both numbers. A single "7" matches only the first, so both ends become
            // 7. Text that is no number becomes 0 and is refused by the range check below.
            if (std::sscanf(args[i + 1].c_str(), "%d-%d", &from, &to) != 2)
                from = to = std::atoi(args[i + 1].c_str());
        } else if (args[i] == "--seed") {
            seed = std::stoull(args[i + 1]);
        } else {
            throw UsageError("unknown option " + args[i]);
        }
    }
    if (from < 1 || to > kTournamentSlots || from > to) throw UsageError("slots run from 1 to 100");
    SeededRandom random(seed);
    Transaction transaction(connection);
    // Each pick is given the levels of the slot before it. Slots form a ring, so slot 1 follows
    // slot 100, while a run over 5-8 starts from the stored levels of slot 4.
    std::vector<int> previous = StoredLevels(connection, from == 1 ? kTournamentSlots : from - 1);
    for (int slot = from; slot <= to; ++slot) {
        // The new list becomes the previous one for the next slot, so the slots must be filled in
        // rising order.
        previous = PickTournamentLevels(random, previous);
        SetTitleData(connection, SlotKey(slot), TournamentLevelsText(previous));
        out << SlotKey(slot) << " " << TournamentLevelsText(previous) << "\n";
    }
    transaction.commit();
    // The seed is printed so that the operator can give it back with --seed.
    out << "seed " << seed << "\n";
    return 0;
}

}  // namespace

int RunAdminCommand(DatabaseConnection& connection, const Arguments& arguments, std::int64_t nowMs,
                    std::uint64_t seed, std::ostream& out, std::ostream& err) {
    try {
        if (arguments.empty()) throw UsageError("no command");
        const std::string& command = arguments[0];
        if (command == "title-data" && arguments.size() >= 2)
            return TitleDataCommand(connection, arguments, out);
        if (command == "statistic" && arguments.size() >= 2)
            return StatisticCommand(connection, arguments, nowMs, out, err);
        if (command == "tournament-levels") return TournamentLevelsCommand(connection, arguments, seed, out);
        throw UsageError("unknown command " + command);
    } catch (const UsageError& error) {
        err << "jadewell-server admin: " << error.what() << "\n"
            << "commands: title-data set KEY VALUE | set-file KEY FILE | get KEY | delete KEY | list\n"
            << "          statistic list | create NAME [--weekly] | rollover NAME\n"
            << "          tournament-levels [--slots FROM-TO] [--seed N]\n";
        return 2;
    }
}

}  // namespace jw::server
