#pragma once

class Director;

// After an open: names the pictures of the project that have no file to show them from (stop-
// motion captures missing from the capture folder, linked pictures whose files have gone), which
// would otherwise show empty, and be exported empty, without a word.
void tellMissingPictureFiles(Director& d);
