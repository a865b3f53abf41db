#pragma once

// Deletes every entry of the browser's URL cache content container (the locally cached
// game resources); cookies and history are not in it. Entries in use stay. Runs to the
// end before it returns.
void ClearUrlCache();
