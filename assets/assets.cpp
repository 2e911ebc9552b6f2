// Anchor of the resource library: the resources themselves are added by the build.
