#pragma once

// What the login loads once it has accepted a worker.

// The first login of the process: the code tables, the operation locations, the reader
// captions and choice lists, the item statuses, the periodical publishers and frequencies
// and the acquisitions tables, in this order. A loader that fails has been reported (as
// the login requires of each) when this returns -1, and the program cannot start: the login
// then ends it. 0 when everything is loaded.
int LoadFirstLoginData();

// A repeated login, perhaps as another worker: reloads the tables that belong to the worker
// (the worker's vendors). A failure is reported, leaves no vendor of the previous worker
// behind, and gives -1; the login goes on.
int LoadReLoginData();
