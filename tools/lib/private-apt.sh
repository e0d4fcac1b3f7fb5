# SPDX-License-Identifier: MIT
# Sourced by scripts that fetch Debian 12 packages of their own under build/
# without touching the machine's apt: private_apt_setup writes an apt
# configuration in a folder, from the Debian 12 entries of the machine's own apt
# sources (their mirror and keyring, since a user may use a mirror of their own),
# and leaves apt-get's options for it in the array private_apt.

# one_line_sources FILE: "URI SUITE KEYRING" for each entry of a sources.list
# (deb [option=value ...] URI SUITE COMPONENT...).
one_line_sources() {
    sed -e 's/#.*//' "$1" | awk '
        $1 == "deb" || $1 == "deb-src" {
            keyring = "-"
            field = 2
            if ($2 ~ /^\[/) {
                for (; field <= NF; field++) {
                    option = $field
                    gsub(/[][]/, "", option)
                    if (option ~ /^signed-by=/) { sub(/^signed-by=/, "", option); keyring = option }
                    if ($field ~ /\]$/) { field++; break }
                }
            }
            print $field, $(field + 1), keyring
        }'
}

# deb822_sources FILE: the same for each enabled stanza of a .sources file, for
# each of its URIs and suites. A key written into the stanza itself (its lines
# go on with a space) is left to the machine's keyrings.
deb822_sources() {
    awk '
        function flush() {
            if (enabled != "no" && uris != "") {
                n = split(uris, u, " "); m = split(suites, s, " ")
                for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
                    print u[i], s[j], (keyring ~ /^\// ? keyring : "-")
            }
            uris = suites = keyring = enabled = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { next }
        {
            name = tolower($1); value = $0
            sub(/^[^:]*:[ \t]*/, "", value)
            if (name == "uris:") uris = value
            else if (name == "suites:") suites = value
            else if (name == "signed-by:") keyring = value
            else if (name == "enabled:") enabled = tolower(value)
        }
        END { flush() }' "$1"
}

# The machine's entries for Debian 12 (bookworm, its updates and its security
# suite), one "URI SUITE KEYRING" a line, sorted; KEYRING is - when the entry
# names none (apt then trusts the machine's keyrings). Read from /etc/apt, or
# from BRICKFALL_APT_ETC.
machine_debian_sources() {
    local etc=${BRICKFALL_APT_ETC:-/etc/apt} file
    for file in "$etc/sources.list" "$etc/sources.list.d"/*.list "$etc/sources.list.d"/*.sources; do
        [ -f "$file" ] || continue
        case $file in
            *.sources) deb822_sources "$file" ;;
            *) one_line_sources "$file" ;;
        esac
    done | awk '$2 ~ /^bookworm(-updates|-security|\/updates)?$/' | sort -u
}

# private_apt_setup FOLDER TYPE [ARCHITECTURE]: apt's sources, lists, cache and
# an empty status in FOLDER; TYPE deb for packages (of ARCHITECTURE, the
# machine's own without it) or deb-src for sources. Sets private_apt.
private_apt_setup() {
    local folder type=$2 architecture=${3:-} uri suite keyring options
    folder=$(realpath -m "$1")  # apt would read a relative folder as under /etc/apt
    mkdir -p "$folder/lists/partial" "$folder/cache/archives/partial" "$folder/sources.list.d"
    : >"$folder/status"
    : >"$folder/sources.list"
    while read -r uri suite keyring; do
        options=()
        [ -z "$architecture" ] || options+=("arch=$architecture")
        [ "$keyring" = - ] || options+=("signed-by=$keyring")
        echo "$type ${options:+[${options[*]}] }$uri $suite main" >>"$folder/sources.list"
    done < <(machine_debian_sources)
    if [ ! -s "$folder/sources.list" ]; then
        echo "no Debian 12 (bookworm) entry in the machine's apt sources" >&2
        return 1
    fi
    # Run as root, apt keeps its downloads as root too, since the folder is not its
    # _apt user's to write.
    private_apt=(-o "Dir::Etc::SourceList=$folder/sources.list" -o "Dir::Etc::SourceParts=$folder/sources.list.d"
                 -o "Dir::State::Lists=$folder/lists" -o "Dir::Cache=$folder/cache"
                 -o "Dir::State::Status=$folder/status" -o APT::Sandbox::User=root)
    if [ -n "$architecture" ]; then
        private_apt+=(-o "APT::Architecture=$architecture" -o "APT::Architectures=$architecture")
    fi
}
