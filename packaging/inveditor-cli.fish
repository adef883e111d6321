# fish completion for inveditor-cli. The program answers what each word may
# be (inveditor-cli complete -- WORD...): its commands and options, the words
# of --type, item and modifier identifiers from the save's module, or which
# files to offer.

function __inveditor_cli_complete
    set -l words (commandline -opc)
    set -l current (commandline -ct)
    set -q current[1]; or set current ""
    set -l answer ($words[1] complete -- $words[2..-1] "$current" 2>/dev/null)
    # Files after "--option=" complete what follows the "=".
    set -l lead ""
    if string match -q -- '-*=*' "$current"
        set lead (string replace -r -- '=.*' '=' "$current")
        set current (string replace -r -- '^[^=]*=' '' "$current")
    end
    switch "$answer[1]"
        case folders
            __fish_complete_directories "$current" | string replace -r -- '^' "$lead"
        case 'files *'
            for extension in (string split ' ' (string replace 'files ' '' -- $answer[1]))
                __fish_complete_suffix "$current" .$extension | string replace -r -- '^' "$lead"
            end
        case words
            printf '%s\n' $answer[2..-1]
    end
end

complete -c inveditor-cli -f -a '(__inveditor_cli_complete)'
