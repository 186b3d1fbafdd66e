// Helpers of the toolchain's that the audio library's page code calls by name; nothing of
// ours calls them, so they are kept through this entry.
mergeInto(LibraryManager.library, {
  tankraid_page_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  tankraid_page_helpers: function () {},
});
