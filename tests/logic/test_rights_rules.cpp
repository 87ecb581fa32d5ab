/*
 * Tests the rules around administrator rights. They cover which task kinds need the rights, the
 * log line and question shown when a run goes on without them, and which step a run takes by
 * whether it is elevated and attended. They also cover the options and failure line of an elevated
 * restart. The last test asks whether an object's access list lets anyone but its owner change it.
 * That test is a table of access lists built from SID strings, masks and the Allow and Deny
 * helpers, with OthersMayWrite checked against each expected answer.
 */
#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "app/RightsRules.h"
#include "platform/WriteRightsRules.h"

using dt::AccessEntry;
using dt::ObjectRights;

TEST_CASE("rights: the tasks that need an administrator, and what a run without the rights does") {
    CHECK(dt::NeedsAdministrator(dt::KindChkdsk));
    CHECK(dt::NeedsAdministrator(dt::KindDefragXP));
    CHECK(dt::NeedsAdministrator(dt::KindDefragMMC));
    CHECK(dt::NeedsAdministrator(dt::KindDefrag));
    for (dt::TaskKind kind : {dt::KindPlugin, dt::KindCustom, dt::KindScandisk, dt::KindNortonAntiVirus})
        CHECK_FALSE(dt::NeedsAdministrator(kind));

    // With two names, the line joins them with "、" after its fixed prefix, and the question
    // contains the same joined text.
    const std::vector<std::string> two{"チェックディスク", "デフラグ(XP)"};
    CHECK(dt::WithoutRightsLine(two) == "管理者の権限がないまま実行します:チェックディスク、デフラグ(XP)");
    CHECK(dt::WithoutRightsQuestion(two).find("チェックディスク、デフラグ(XP)") != std::string::npos);

    using dt::RightsStep;
    struct Case {
        bool administrator, attended;
        std::vector<std::string> needing;
        RightsStep step;
    };
    // Ask is expected only when the user is present, the process is not an administrator and a
    // ticked task needs the rights. An unattended run only logs, and an elevated run or an empty
    // list needs no step.
    const Case cases[] = {
        {false, true, two, RightsStep::Ask},        // 実行 by the user
        {false, false, two, RightsStep::LogOnly},   // /AUTORUN, a handed-over night: no box
        {true, true, two, RightsStep::None},        // elevated
        {true, false, two, RightsStep::None},
        {false, true, {}, RightsStep::None},        // nothing ticked needs the rights
        {false, false, {}, RightsStep::None},
    };
    for (const Case& c : cases) {
        CAPTURE(c.administrator);
        CAPTURE(c.attended);
        CHECK(dt::RightsStepFor(c.administrator, c.attended, c.needing) == c.step);
    }
    // The restart carries the automatic-run option and the number passed in, so 3 gives "/SAGE:3".
    CHECK(dt::ElevatedRestartOptions(3) == "/AUTORUN /SAGE:3");
    // The error code passed in appears in the line's parentheses as given.
    CHECK(dt::ElevatedRestartFailedLine(1223) == "管理者として再起動できませんでした(エラー1223)");
}

namespace {

const char* const kUser = "S-1-5-21-1-2-3-1001";
const char* const kOther = "S-1-5-21-1-2-3-1002";
const char* const kUsers = "S-1-5-32-545";
const char* const kAuthenticatedUsers = "S-1-5-11";
const char* const kAdministrators = "S-1-5-32-544";
const char* const kSystem = "S-1-5-18";
const char* const kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr uint32_t kFull = 0x1F01FF, kModify = 0x1301BF, kReadExecute = 0x1200A9, kWrite = 0x100116;
constexpr uint32_t kObjectContainerInherit = 0x03;

// Fields go in the order type, inheritance flags, mask, SID. Flags default to none, so the entry
// applies to the object itself.
AccessEntry Allow(const char* sid, uint32_t mask, uint32_t flags = 0) { return {AccessEntry::Allow, flags, mask, sid}; }
// A denial built here never carries inheritance flags.
AccessEntry Deny(const char* sid, uint32_t mask) { return {AccessEntry::Deny, 0, mask, sid}; }

}  // namespace

TEST_CASE("rights: who else may change a file or folder, over a table of access lists") {
    // As an installer leaves the program folder: the system's, the administrators' and reading for the users.
    const std::vector<AccessEntry> guarded{Allow(kSystem, kFull), Allow(kAdministrators, kFull),
                                           Allow(kTrustedInstaller, kFull), Allow(kUsers, kReadExecute)};
    struct Case {
        const char* name;
        ObjectRights rights;
        bool othersMayWrite;
    };
    // Each ObjectRights is given as owner SID, whether an access list exists, whether the object
    // is missing, and its entries. Grants to the owner SID do not count, even when the current
    // user holds them as a non-owner. In the installed case the system and installer grants do not
    // count either. Entries marked inherit-only are skipped, but inherited ones and those that
    // also inherit still apply here.
    const Case cases[] = {
        {"owner only", {kUser, true, false, {Allow(kUser, kFull)}}, false},
        {"installed: system, administrators, installer; users read", {kAdministrators, true, false, guarded}, false},
        {"Users modify", {kUser, true, false, {Allow(kUser, kFull), Allow(kUsers, kModify)}}, true},
        {"Authenticated Users write on the folder",
         {kUser, true, false, {Allow(kUser, kFull), Allow(kAuthenticatedUsers, kWrite, kObjectContainerInherit)}},
         true},
        {"an inherited entry (a second volume's root hands Authenticated Users modify down)",
         {kUser, true, false,
          {Allow(kAdministrators, kFull, dt::InheritedEntry), Allow(kAuthenticatedUsers, kModify, dt::InheritedEntry)}},
         true},
        {"an entry for the children only does not apply here",
         {kUser, true, false, {Allow(kUser, kFull), Allow(kUsers, kModify, dt::InheritOnlyEntry | 0x03)}}, false},
        {"another user's full control", {kUser, true, false, {Allow(kUser, kFull), Allow(kOther, kFull)}}, true},
        {"the same user, when not the owner", {kAdministrators, true, false, {Allow(kUser, kModify)}}, true},
        {"Everyone may only delete children of the folder",
         {kUser, true, false, {Allow("S-1-1-0", 0x40)}}, true},
        {"Everyone may change the rights", {kUser, true, false, {Allow("S-1-1-0", 0x40000)}}, true},
        {"generic write", {kUser, true, false, {Allow(kUsers, 0x40000000)}}, true},
        {"reading, listing and attributes are no change",
         {kUser, true, false, {Allow(kUsers, kReadExecute | 0x100 | 0x10)}}, false},
        {"a denial before the grant takes it back", {kUser, true, false, {Deny(kUsers, kModify), Allow(kUsers, kModify)}},
         false},
        {"a denial after the grant comes too late", {kUser, true, false, {Allow(kUsers, kModify), Deny(kUsers, kModify)}},
         true},
        {"another SID's denial does not help", {kUser, true, false, {Deny(kOther, kModify), Allow(kUsers, kModify)}},
         true},
        {"no access list at all: everyone", {kUser, false, false, {}}, true},
        {"an empty access list: no one", {kUser, true, false, {}}, false},
        {"no such file yet: its folders decide", {"", true, true, {}}, false},
    };
    // Entries are taken in order, so a denial for the same SID only takes a grant back when it
    // comes first. A missing list means anyone may write, an empty list means no one, and a
    // missing object gives false. Read, list and attribute bits alone give false, while each
    // single bit named in the Everyone and generic-write cases gives true.
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(dt::OthersMayWrite(c.rights) == c.othersMayWrite);
    }
}
