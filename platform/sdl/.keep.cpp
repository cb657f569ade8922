// Keeps the backend library non-empty while its sources are being written.
