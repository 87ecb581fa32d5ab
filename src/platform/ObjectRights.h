#pragma once
// Reads who owns a file or folder and its access list, for WriteRightsRules;
// and the rights the program gives a folder it makes for code it will load.
// Behind a seam: Wine keeps no real access lists, so a test puts its own
// in place.
#include <optional>
#include <string>

#include "platform/Seam.h"
#include "platform/WriteRightsRules.h"

namespace dt {

class ObjectRightsReader {
public:
    virtual ~ObjectRightsReader() = default;
    // The owner and access list of the file or folder at path (Missing when
    // there is none); nothing when they cannot be read.
    virtual std::optional<ObjectRights> Read(const std::string& path);
};
extern Seam<ObjectRightsReader> ObjectRightsSeam;

// Creates the folder with rights that keep other users out: full control for
// the system, the administrators and the user running the program, reading
// for the users, nothing inherited from above. True when it was made; an
// existing folder is left as it is (false, ERROR_ALREADY_EXISTS).
bool CreateFolderForCode(const std::string& path);

}  // namespace dt
