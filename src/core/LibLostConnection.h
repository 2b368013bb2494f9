#pragma once

// Whether the failure in the error state (LibError.h) is the loss of the connection.

// The recorded failure of a query or statement is the loss of the connection (the server
// ended the session, the network broke, or there is no connection).
bool LIB_ErrorLostConnection();
