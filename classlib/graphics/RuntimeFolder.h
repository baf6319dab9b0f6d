// The user's runtime folder, which Qt keeps its sockets and locks in.
#pragma once

// Gives the process a runtime folder when XDG_RUNTIME_DIR is unset (as root from a plain
// shell, in a container, under the tests): TMPDIR's (or /tmp's) runtime-UID, made private, the
// folder that Qt would fall back to with a warning at every start. Does nothing when the
// variable is set, or when that folder is not the user's own private folder, so that Qt's
// warnings about a wrong folder still reach the user. Call before a Qt GUI application is
// made (the window's, or a picture test's).
void ProvideRuntimeFolder();
