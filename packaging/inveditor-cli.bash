# bash completion for inveditor-cli: the commands, each command's options,
# folders after --game, saves (*.sav) and backups (*.bak) for file arguments.

_inveditor_cli() {
    local cur prev words cword
    _init_completion -s || return

    case "$prev" in
        --game)
            _filedir -d
            return
            ;;
        --find)
            return
            ;;
    esac
    [[ "$cur" == --game=* || "$cur" == --find=* || "$cur" == --type=* || "$cur" == --for=* ]] && return

    local command="" i
    for ((i = 1; i < cword; i++)); do
        case "${words[i]}" in
            show | items | modifiers | set | restore | backups | check)
                command="${words[i]}"
                break
                ;;
            --game | --find | --type | --for) ((i++)) ;;
        esac
    done

    if [[ "$cur" == -* ]]; then
        local options
        case "$command" in
            "") options="--game --help --version show items modifiers set restore backups check" ;;
            show) options="--game --json --help" ;;
            items) options="--game --find --type --json --help" ;;
            modifiers) options="--game --find --for --json --help" ;;
            set) options="--game --dry-run --no-backup --help" ;;
            restore) options="--game --help" ;;
            backups | check) options="--game --json --help" ;;
        esac
        COMPREPLY=($(compgen -W "$options --" -- "$cur"))
        return
    fi

    if [[ -z "$command" ]]; then
        COMPREPLY=($(compgen -W "show items modifiers set restore backups check" -- "$cur"))
        return
    fi
    case "$command" in
        restore) _filedir '@(sav|bak)' ;;
        set) [[ "$cur" == *=* ]] || _filedir sav ;;
        *) _filedir sav ;;
    esac
}
complete -F _inveditor_cli inveditor-cli
