# Install rules for what is not installed by its own folder, and the Debian package.
